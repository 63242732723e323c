// A DC of scale 2, as a scaled program gets on a VGA screen: what it draws covers twice the
// pixels each way, text in the font realized twice as high (crisp, not pixel-doubled), icons
// from all of their picture's pixels, patterns stretched.
#include <vector>

#include "gdi/api_common.h"
#include "kernel/program.h"
#include "gdi/objects_api.h"
#include "platform/gdi/gdi_fixture.h"

namespace {

class ScaledDcTest : public GdiTest {
 protected:
  ScaledDcTest() {
    screen_width_ = 480;
    screen_height_ = 640;
  }
  void SetUp() override {
    GdiTest::SetUp();
    PaintScreen(kWhite);
  }
  void PaintScreenPart(RECT part) {
    HDC dc = GetDC(nullptr);
    FillRect(dc, &part, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(nullptr, dc);
  }
};

TEST_F(ScaledDcTest, ShapesCoverTwiceThePixels) {
  struct Case {
    const char* what;
    void (*draw)(HDC dc);
    RECT ink;
  };
  const Case cases[] = {
      {"FillRect",
       [](HDC dc) {
         RECT r{10, 10, 20, 20};
         FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
       },
       {20, 20, 40, 40}},
      {"Rectangle", [](HDC dc) { Rectangle(dc, 10, 10, 20, 20); }, {20, 20, 40, 40}},
      {"SetPixel", [](HDC dc) { SetPixel(dc, 5, 7, RGB(0, 0, 0)); }, {10, 14, 12, 16}},
      {"Polyline",
       [](HDC dc) {
         POINT line[] = {{10, 10}, {20, 10}};
         Polyline(dc, line, 2);
       },
       {20, 20, 41, 22}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PaintScreen(kWhite);
    HDC dc = gdi::MakeScreenDc(2);
    c.draw(dc);
    ReleaseDC(nullptr, dc);
    EXPECT_EQ(InkBounds(RECT{0, 0, 100, 100}, kWhite), c.ink);
  }
}

// A scaled program's font shows twice as high wherever it is drawn: through its own DC of
// scale 2, and through the device's DC of a control it gave the font to. The text is that of
// the twice-as-high font pixel for pixel (crisp, not enlarged), and a scaled DC measures it
// halved.
TEST_F(ScaledDcTest, ScaledProgramsFontIsDrawnTwiceAsHigh) {
  auto font_of = [](LONG height, int maker_scale) {
    kernel::CodeScaleScope maker(maker_scale);
    LOGFONTW description{};
    description.lfHeight = height;
    return CreateFontIndirectW(&description);
  };
  HFONT large = font_of(-24, 1);
  HDC plain = gdi::MakeScreenDc(1);
  SelectObject(plain, large);
  RECT plain_box{0, 200, 400, 300};
  DrawTextW(plain, u"Velloran", -1, &plain_box, DT_LEFT | DT_NOPREFIX);
  SIZE plain_size{};
  GetTextExtentPoint32W(plain, u"Velloran", 8, &plain_size);
  ReleaseDC(nullptr, plain);

  for (int dc_scale : {2, 1}) {
    SCOPED_TRACE(dc_scale);
    PaintScreenPart(RECT{0, 0, 480, 100});
    HFONT program_font = font_of(-12, 2);
    HDC dc = gdi::MakeScreenDc(dc_scale);
    SelectObject(dc, program_font);
    RECT box{0, 0, 200, 50};
    DrawTextW(dc, u"Velloran", -1, &box, DT_LEFT | DT_NOPREFIX);
    SIZE size{};
    GetTextExtentPoint32W(dc, u"Velloran", 8, &size);
    EXPECT_EQ(size.cx, (plain_size.cx + dc_scale - 1) / dc_scale);
    EXPECT_EQ(size.cy, (plain_size.cy + dc_scale - 1) / dc_scale);
    RECT measured{0, 0, 0, 0};
    DrawTextW(dc, u"Velloran", -1, &measured, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(measured, (RECT{0, 0, size.cx, size.cy}));
    ReleaseDC(nullptr, dc);
    DeleteObject(program_font);
    ASSERT_GT(InkBounds(RECT{0, 0, 400, 100}, kWhite).right, plain_size.cx / 2);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 400; ++x) ASSERT_EQ(Screen(x, y), Screen(x, 200 + y)) << x << "," << y;
  }
  DeleteObject(large);
}

TEST_F(ScaledDcTest, IconShowsEveryPixelOfItsPictureInAHalfSizeCell) {
  // A 32 x 32 picture of one-pixel checks, drawn into a 16 x 16 cell.
  std::vector<uint32_t> checks(32 * 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) checks[y * 32 + x] = (x + y) % 2 ? 0xFF000000 : 0xFFFF0000;
  HICON icon = gdi::CreateIconFromPixels(32, 32, checks.data());
  HDC dc = gdi::MakeScreenDc(2);
  EXPECT_TRUE(DrawIconEx(dc, 8, 8, icon, 16, 16, 0, nullptr, DI_NORMAL));
  ReleaseDC(nullptr, dc);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      ASSERT_EQ(Screen(16 + x, 16 + y), (x + y) % 2 ? RGB(0, 0, 0) : RGB(255, 0, 0))
          << x << "," << y;
  EXPECT_EQ(InkBounds(RECT{0, 0, 100, 100}, kWhite), (RECT{16, 16, 48, 48}));
  DestroyIcon(icon);
}

TEST_F(ScaledDcTest, PatternIsStretched) {
  const uint32_t rgb[] = {0x000001, 0x000002, 0x000003, 0x000004};
  HBITMAP bitmap = gdi::CreateBitmapFromPixels(2, 2, rgb);
  HBRUSH brush = CreatePatternBrush(bitmap);
  HDC dc = gdi::MakeScreenDc(2);
  RECT r{0, 0, 4, 4};
  FillRect(dc, &r, brush);
  ReleaseDC(nullptr, dc);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(Screen(x, y), gdi::ToColour(rgb[(y / 2 % 2) * 2 + x / 2 % 2])) << x << "," << y;
  DeleteObject(brush);
  DeleteObject(bitmap);
}

}  // namespace
