#include "gdi_fixture.h"
#include "wm/wm.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

class DcTest : public GdiTest {
 protected:
  void FillClient(HWND window, COLORREF colour) {
    HDC dc = GetDC(window);
    RECT client;
    GetClientRect(window, &client);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &client, brush);
    ReleaseDC(window, dc);
    DeleteObject(brush);
  }
};

TEST_F(DcTest, WindowDcDrawsInClientCoordinatesAndOnlyWhereTheWindowShows) {
  HWND below = MakeWindow(RECT{0, 0, 100, 100});
  MakeWindow(RECT{50, 50, 150, 150});  // made later: above the first
  PaintScreen(kWhite);
  FillClient(below, kRed);
  EXPECT_EQ(Screen(0, 0), kRed);
  EXPECT_EQ(Screen(49, 99), kRed);
  EXPECT_EQ(Screen(99, 49), kRed);
  EXPECT_EQ(Screen(50, 50), kWhite);  // covered by the window above
  EXPECT_EQ(Screen(99, 99), kWhite);
  EXPECT_EQ(Screen(100, 10), kWhite);  // outside the window
}

TEST_F(DcTest, WindowDcStartsAtTheClientOrigin) {
  HWND window = MakeWindow(RECT{20, 30, 120, 130});
  HDC dc = GetDC(window);
  PaintScreen(kWhite);
  SetPixel(dc, 0, 0, kRed);
  EXPECT_EQ(GetPixel(dc, 0, 0), kRed);
  EXPECT_EQ(GetPixel(dc, -1, 0), CLR_INVALID);  // outside the client area
  ReleaseDC(window, dc);
  EXPECT_EQ(Screen(20, 30), kRed);
}

TEST_F(DcTest, ScreenDcDrawsOverEveryWindow) {
  MakeWindow(RECT{0, 0, 240, 320});
  HDC dc = GetDC(nullptr);
  RECT r{10, 10, 20, 20};
  HBRUSH brush = CreateSolidBrush(kRed);
  FillRect(dc, &r, brush);
  ReleaseDC(nullptr, dc);
  DeleteObject(brush);
  EXPECT_EQ(Screen(15, 15), kRed);
}

TEST_F(DcTest, HiddenAndMinimizedWindowsDrawNothingButAreRecorded) {
  struct Case {
    const char* name;
    int show;
  };
  for (const Case& c : {Case{"hidden", SW_HIDE}, Case{"minimized", SW_MINIMIZE}}) {
    SCOPED_TRACE(c.name);
    PaintScreen(kWhite);
    HWND window = MakeWindow(RECT{0, 0, 100, 100});
    ShowWindow(window, c.show);
    gdi().ClearDrawOps();
    FillClient(window, kRed);
    EXPECT_EQ(InkBounds(RECT{0, 0, 240, 320}, kWhite).right, 0);
    ASSERT_EQ(gdi().draw_ops().size(), 1u);
    EXPECT_EQ(gdi().draw_ops()[0].window, window);
    EXPECT_EQ(gdi().draw_ops()[0].colour, kRed);
    DestroyWindow(window);
  }
}

TEST_F(DcTest, DcOfADestroyedWindowDrawsNowhere) {
  HWND window = MakeWindow(RECT{0, 0, 100, 100});
  HDC dc = GetDC(window);
  DestroyWindow(window);
  PaintScreen(kWhite);
  RECT r{0, 0, 50, 50};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(Screen(10, 10), kWhite);
  EXPECT_EQ(ReleaseDC(window, dc), 1);
}

TEST_F(DcTest, BeginPaintErasesWithTheClassBackgroundAndValidates) {
  HBRUSH background = CreateSolidBrush(RGB(0, 128, 0));
  HWND window = MakeWindow(RECT{10, 10, 60, 60}, background);
  PaintScreen(kWhite);
  wm::Window* w = device().wm().Get(window);
  ASSERT_TRUE(w->needs_paint);
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(paint.hdc, dc);
  EXPECT_FALSE(paint.fErase);  // the class brush erased it
  EXPECT_EQ(paint.rcPaint, (RECT{0, 0, 50, 50}));
  EXPECT_FALSE(w->needs_paint);
  EXPECT_EQ(Screen(10, 10), RGB(0, 128, 0));
  EXPECT_EQ(Screen(59, 59), RGB(0, 128, 0));
  EXPECT_TRUE(EndPaint(window, &paint));
  EXPECT_EQ(device().kernel().handles().Count(kernel::ObjectType::DeviceContext), 0u);
  // Painted again without a request to erase: nothing is erased.
  PaintScreen(kWhite);
  InvalidateRect(window, nullptr, FALSE);
  dc = BeginPaint(window, &paint);
  EXPECT_EQ(Screen(10, 10), kWhite);
  EndPaint(window, &paint);
  DestroyWindow(window);
  DeleteObject(background);
}

TEST_F(DcTest, BeginPaintWithoutBackgroundLeavesErasingToTheProgram) {
  HWND window = MakeWindow(RECT{10, 10, 60, 60});
  PAINTSTRUCT paint{};
  BeginPaint(window, &paint);
  EXPECT_TRUE(paint.fErase);
  EndPaint(window, &paint);
}

TEST_F(DcTest, ResizeClearsTheScreenAndAsksEveryWindowToPaint) {
  HWND window = MakeWindow(RECT{0, 0, 100, 100});
  PaintScreen(kWhite);
  device().wm().Validate(window);
  gdi().Resize(320, 240);
  EXPECT_EQ(gdi().width(), 320);
  EXPECT_EQ(gdi().height(), 240);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 320);
  EXPECT_EQ(InkBounds(RECT{0, 0, 320, 240}, RGB(0, 0, 0)).right, 0);
  EXPECT_TRUE(device().wm().Get(window)->needs_paint);
}

TEST_F(DcTest, DcKeepsItsColoursAndModes) {
  HDC dc = GetDC(nullptr);
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
  EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
  EXPECT_EQ(SetBkColor(dc, RGB(4, 5, 6)), kWhite);
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetBkMode(dc, 7), 0);  // no such mode
  EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
  ReleaseDC(nullptr, dc);
}

TEST_F(DcTest, SystemColoursTakeTheIndexFlag) {
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE | SYS_COLOR_INDEX_FLAG), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), kWhite);
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
  EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE),
            GetSysColorBrush(COLOR_BTNFACE | SYS_COLOR_INDEX_FLAG));
  EXPECT_EQ(GetSysColorBrush(C_SYS_COLOR_TYPES), nullptr);
  EXPECT_TRUE(DeleteObject(GetSysColorBrush(COLOR_WINDOW)));  // shared: never destroyed
  HDC dc = GetDC(nullptr);
  RECT r{0, 0, 1, 1};
  EXPECT_NE(FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW)), 0);
  ReleaseDC(nullptr, dc);
}

}  // namespace
