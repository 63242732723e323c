/*
 * Checks the device's painting calls against the pixels they leave on the screen, read back
 * through the fixture's Screen and InkBounds helpers. Most tests paint the screen a known colour
 * first, draw through a DC from GetDC, release it, and then read pixels, so the expected colours
 * rest on that starting colour. The cases cover which edges of a rectangle get painted, pens and
 * brushes of several kinds, pattern tiling from a window's client origin, alpha-blended and scaled
 * icons, polyline end points, and memory DCs copied with BitBlt. The last test drives coordinates
 * to the int limits.
 */
#include <climits>
#include <vector>

#include "gdi/objects_api.h"
#include "gdi_fixture.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);

using FillTest = GdiTest;

TEST_F(FillTest, FillRectPaintsTheRectangleRightAndBottomExclusive) {
  struct Case {
    const char* name;
    HBRUSH brush;
    COLORREF expected;
  };
  HBRUSH solid = CreateSolidBrush(RGB(10, 20, 30));
  // FillRect takes its brush in four forms: a created brush, a stock brush, a system colour index
  // plus one cast to a handle, and a system colour brush. Each must paint the colour the brush
  // stands for.
  const Case cases[] = {
      {"solid brush", solid, RGB(10, 20, 30)},
      {"stock brush", static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)), RGB(128, 128, 128)},
      {"system colour index + 1", reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
       GetSysColor(COLOR_BTNFACE)},
      {"system colour brush", GetSysColorBrush(COLOR_HIGHLIGHT | SYS_COLOR_INDEX_FLAG),
       GetSysColor(COLOR_HIGHLIGHT)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The screen is repainted for each case, so a pixel left by the previous brush cannot let the
    // next case pass.
    PaintScreen(kWhite);
    HDC dc = GetDC(nullptr);
    // r covers x 10..29 and y 20..24, because the right and bottom edges are exclusive; the probes
    // at (30,24), (29,25) and (9,20) lie just outside it and must stay white.
    RECT r{10, 20, 30, 25};
    EXPECT_NE(FillRect(dc, &r, c.brush), 0);
    ReleaseDC(nullptr, dc);
    EXPECT_EQ(Screen(10, 20), c.expected);
    EXPECT_EQ(Screen(29, 24), c.expected);
    EXPECT_EQ(Screen(30, 24), kWhite);
    EXPECT_EQ(Screen(29, 25), kWhite);
    EXPECT_EQ(Screen(9, 20), kWhite);
  }
  DeleteObject(solid);
}

TEST_F(FillTest, NullBrushPaintsNothing) {
  PaintScreen(kWhite);
  HDC dc = GetDC(nullptr);
  RECT r{0, 0, 50, 50};
  EXPECT_NE(FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))), 0);
  ReleaseDC(nullptr, dc);
  // InkBounds returns an all-zero rectangle when no pixel differs from white, so right == 0 means
  // nothing was painted; even one painted pixel would make right at least 1.
  EXPECT_EQ(InkBounds(r, kWhite).right, 0);
}

TEST_F(FillTest, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
  PaintScreen(RGB(1, 2, 3));
  HDC dc = GetDC(nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(200, 0, 0));
  HGDIOBJ old = SelectObject(dc, brush);
  EXPECT_EQ(old, GetStockObject(WHITE_BRUSH));  // a new DC's brush
  EXPECT_TRUE(Rectangle(dc, 10, 10, 20, 15));
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(brush);
  for (auto [x, y] : {std::pair{10, 10}, {19, 10}, {10, 14}, {19, 14}, {15, 10}, {10, 12}})
    EXPECT_EQ(Screen(x, y), kBlack) << x << "," << y;
  // The brush fills the inside of the outline. (20,12) and (15,15) lie just past the exclusive
  // right and bottom edges, so they keep the starting colour.
  EXPECT_EQ(Screen(11, 11), RGB(200, 0, 0));
  EXPECT_EQ(Screen(18, 13), RGB(200, 0, 0));
  EXPECT_EQ(Screen(20, 12), RGB(1, 2, 3));
  EXPECT_EQ(Screen(15, 15), RGB(1, 2, 3));
}

TEST_F(FillTest, OnePixelHighRectangleIsALine) {
  PaintScreen(kWhite);
  HDC dc = GetDC(nullptr);
  // Rows 17 to 18 give a rectangle one pixel high, drawn as a single black line. Rows 19 to 21
  // give one two pixels high, whose top and bottom outlines touch with nothing between them.
  Rectangle(dc, 0, 17, 240, 18);
  Rectangle(dc, 0, 19, 240, 21);
  ReleaseDC(nullptr, dc);
  EXPECT_EQ(InkBounds(RECT{0, 0, 240, 40}, kWhite).top, 17);
  for (int y : {17, 19, 20}) EXPECT_EQ(Screen(120, y), kBlack) << y;
  // Row 18 lies between the two rectangles, row 21 is the exclusive bottom of the second, and row
  // 16 is above the first.
  for (int y : {16, 18, 21}) EXPECT_EQ(Screen(120, y), kWhite) << y;
}

TEST_F(FillTest, RectangleWithoutPenFillsOnePixelLess) {
  PaintScreen(kWhite);
  HDC dc = GetDC(nullptr);
  // With NULL_PEN there is no outline, and the fill stops one pixel short: for 0,0,10,10 the ink
  // covers only x and y 0..8, so InkBounds ends at 9.
  SelectObject(dc, GetStockObject(NULL_PEN));
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  Rectangle(dc, 0, 0, 10, 10);
  ReleaseDC(nullptr, dc);
  RECT ink = InkBounds(RECT{0, 0, 20, 20}, kWhite);
  EXPECT_EQ(ink.right, 9);
  EXPECT_EQ(ink.bottom, 9);
}

TEST_F(FillTest, PatternBrushTilesFromTheClientOriginAndOutlivesItsBitmap) {
  // A 3 x 2 pattern of distinct colours.
  const uint32_t rgb[] = {0x000001, 0x000002, 0x000003, 0x000004, 0x000005, 0x000006};
  HBITMAP bitmap = gdi::CreateBitmapFromPixels(3, 2, rgb);
  HBRUSH brush = CreatePatternBrush(bitmap);
  ASSERT_NE(brush, nullptr);
  // DeleteObject of the bitmap succeeds right after CreatePatternBrush, and the fill below still
  // draws its pattern.
  EXPECT_TRUE(DeleteObject(bitmap));
  // The window's client area starts at screen (17,31), so window point (cx,cy) lands on screen
  // (17+cx, 31+cy), and the tiling starts there rather than at the screen origin.
  HWND window = MakeWindow(RECT{17, 31, 100, 100});
  HDC dc = GetDC(window);
  RECT r{0, 0, 20, 10};
  FillRect(dc, &r, brush);
  ReleaseDC(window, dc);
  // Fill pixel (cx,cy) takes pattern column cx % 3 and row cy % 2. For example, (7,3) gives column
  // 1, row 1, so the colour comes from rgb[4].
  auto pattern = [&](int cx, int cy) { return gdi::ToColour(rgb[(cy % 2) * 3 + cx % 3]); };
  for (auto [cx, cy] : {std::pair{0, 0}, {1, 0}, {2, 1}, {3, 0}, {7, 3}, {19, 9}})
    EXPECT_EQ(Screen(17 + cx, 31 + cy), pattern(cx, cy)) << cx << "," << cy;
  EXPECT_TRUE(DeleteObject(brush));
}

TEST_F(FillTest, DrawIconExBlendsAlphaOverWhatIsThere) {
  PaintScreen(kWhite);
  // Opaque red, transparent, half-transparent blue, opaque green.
  const uint32_t argb[] = {0xFFFF0000, 0x00123456, 0x800000FF, 0xFF00FF00};
  HICON icon = gdi::CreateIconFromPixels(2, 2, argb);
  HDC dc = GetDC(nullptr);
  // Each icon pixel is blended over white by its alpha: 0xFF keeps the icon colour, 0x00 leaves
  // white, and blue at 0x80 gives 255 * (1 - 128/255) = 127 for red and green, hence
  // (127,127,255).
  EXPECT_TRUE(DrawIconEx(dc, 5, 5, icon, 2, 2, 0, nullptr, DI_NORMAL));
  ReleaseDC(nullptr, dc);
  EXPECT_EQ(Screen(5, 5), RGB(255, 0, 0));
  EXPECT_EQ(Screen(6, 5), kWhite);
  EXPECT_EQ(Screen(5, 6), RGB(127, 127, 255));
  EXPECT_EQ(Screen(6, 6), RGB(0, 255, 0));
  DestroyIcon(icon);
}

TEST_F(FillTest, DrawIconExScalesToTheAskedSize) {
  PaintScreen(kWhite);
  // 4 x 4: a black top-left quarter, the rest opaque blue.
  std::vector<uint32_t> argb(16, 0xFF0000FF);
  for (int i : {0, 1, 4, 5}) argb[i] = 0xFF000000;
  HICON icon = gdi::CreateIconFromPixels(4, 4, argb.data());
  HDC dc = GetDC(nullptr);
  // The black quarter is 2x2 out of 4x4. Shrunk to 2x2 it becomes the single pixel (0,0).
  // Stretched to 8x8 at x 10 it covers x 10..13 and y 0..3, so (13,3) is black and (14,4) is blue.
  DrawIconEx(dc, 0, 0, icon, 2, 2, 0, nullptr, DI_NORMAL);   // shrunk
  DrawIconEx(dc, 10, 0, icon, 8, 8, 0, nullptr, DI_NORMAL);  // stretched
  DrawIconEx(dc, 30, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);  // its own size
  ReleaseDC(nullptr, dc);
  EXPECT_EQ(Screen(0, 0), kBlack);
  EXPECT_EQ(Screen(1, 1), RGB(0, 0, 255));
  EXPECT_EQ(Screen(2, 0), kWhite);
  EXPECT_EQ(Screen(13, 3), kBlack);
  EXPECT_EQ(Screen(14, 4), RGB(0, 0, 255));
  // A width and height of 0 draw the icon at its own 4x4 size, so the ink at x 30 ends at 34,
  // while the 8x8 copy ends at row 8.
  EXPECT_EQ(InkBounds(RECT{10, 0, 30, 20}, kWhite).bottom, 8);
  EXPECT_EQ(InkBounds(RECT{30, 0, 50, 20}, kWhite).right, 34);
  DestroyIcon(icon);
}

TEST_F(FillTest, PolylineLeavesOutTheLastPoint) {
  PaintScreen(kWhite);
  HDC dc = GetDC(nullptr);
  const POINT points[] = {{0, 5}, {10, 5}, {10, 8}};
  // The last point of a polyline is left out, so (10,8) stays white. Called with a single point,
  // Polyline has no segment and fails.
  EXPECT_TRUE(Polyline(dc, points, 3));
  EXPECT_FALSE(Polyline(dc, points, 1));
  ReleaseDC(nullptr, dc);
  EXPECT_EQ(Screen(0, 5), kBlack);
  EXPECT_EQ(Screen(10, 5), kBlack);  // the second segment starts there
  EXPECT_EQ(Screen(10, 7), kBlack);
  EXPECT_EQ(Screen(10, 8), kWhite);
}

TEST_F(FillTest, MemoryDcDrawsIntoItsBitmapAndBitBltCopiesIt) {
  PaintScreen(kWhite);
  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(memory, 8, 8);
  HGDIOBJ old = SelectObject(memory, bitmap);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(SetPixel(memory, 3, 4, RGB(9, 8, 7)), RGB(9, 8, 7));
  EXPECT_EQ(GetPixel(memory, 3, 4), RGB(9, 8, 7));
  // (8,0) is one past the right edge of the 8-pixel-wide bitmap, so GetPixel reports CLR_INVALID.
  EXPECT_EQ(GetPixel(memory, 8, 0), CLR_INVALID);  // outside the bitmap
  EXPECT_EQ(Screen(3, 4), kWhite);                 // the screen is untouched
  HDC screen = GetDC(nullptr);
  // Copies the 8x8 bitmap to screen (100,100), so memory pixel (3,4) lands on screen pixel
  // (103,104).
  EXPECT_TRUE(BitBlt(screen, 100, 100, 8, 8, memory, 0, 0, SRCCOPY));
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(Screen(103, 104), RGB(9, 8, 7));
  EXPECT_EQ(Screen(100, 100), kBlack);  // a new bitmap is black
  BITMAP info{};
  EXPECT_EQ(GetObjectW(bitmap, sizeof(info), &info), static_cast<int>(sizeof(info)));
  EXPECT_EQ(info.bmWidth, 8);
  EXPECT_EQ(info.bmHeight, 8);
  SelectObject(memory, old);
  EXPECT_TRUE(DeleteDC(memory));
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(FillTest, ExtremeCoordinatesAreClippedSafely) {
  PaintScreen(kWhite);
  HDC dc = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(dc);
  const uint32_t pixel = 0xFF000000;
  HICON icon = gdi::CreateIconFromPixels(1, 1, &pixel);
  constexpr int kMin = INT_MIN, kMax = INT_MAX;
  RECT everything{kMin, kMin, kMax, kMax};
  // Filling the whole int range must still paint the screen, including a far pixel such as
  // (239,319).
  EXPECT_NE(FillRect(dc, &everything, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
  EXPECT_EQ(Screen(239, 319), kBlack);
  EXPECT_TRUE(Rectangle(dc, kMin, kMin, kMax, kMax));
  EXPECT_TRUE(DrawIconEx(dc, kMax, kMax, icon, kMax, kMax, 0, nullptr, DI_NORMAL));
  EXPECT_TRUE(DrawIconEx(dc, kMin, kMin, icon, kMax, kMax, 0, nullptr, DI_NORMAL));
  // The origins and sizes are chosen so that x plus width lies far beyond INT_MAX; each call must
  // still report success.
  EXPECT_TRUE(BitBlt(dc, kMin, kMin, kMax, kMax, memory, kMax, kMax, SRCCOPY));
  const POINT line[] = {{kMin, kMin}, {kMax, kMax}, {kMin, 100}};
  EXPECT_TRUE(Polyline(dc, line, 3));
  RECT text = everything;
  // DT_CALCRECT writes the measured size back into the rectangle, so the second DrawTextW call
  // gets a fresh copy of the full range.
  EXPECT_GT(DrawTextW(dc, u"a\tb c", -1, &text, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS), 0);
  text = everything;
  EXPECT_GT(DrawTextW(dc, u"abc", -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE), 0);
  // Advances of INT_MAX per character add up past the int range after the first character.
  const int dx[] = {kMax, kMax, kMax};
  EXPECT_TRUE(ExtTextOutW(dc, kMax, kMax, ETO_OPAQUE, &everything, u"abc", 3, dx));
  DeleteDC(memory);
  ReleaseDC(nullptr, dc);
  DestroyIcon(icon);
}

}  // namespace
