#include <string>

#include "gdi_fixture.h"

namespace {

class DrawTextTest : public GdiTest {
 protected:
  void SetUp() override {
    GdiTest::SetUp();
    PaintScreen(kWhite);
    dc_ = GetDC(nullptr);
    SetBkMode(dc_, TRANSPARENT);
  }
  void TearDown() override {
    ReleaseDC(nullptr, dc_);
    GdiTest::TearDown();
  }

  SIZE Extent(const std::u16string& text) {
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size));
    return size;
  }

  HDC dc_ = nullptr;
};

TEST_F(DrawTextTest, CalcRectOfASingleLineEndsAtTheTextsWidth) {
  SIZE size = Extent(u"Running...");
  ASSERT_GT(size.cx, 0);
  RECT r{10, 20, 200, 300};
  int height = DrawTextW(dc_, u"Running...", -1, &r, 0xC50);
  EXPECT_EQ(height, size.cy);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.right, 10 + size.cx);
  EXPECT_EQ(r.bottom, 20 + size.cy);
  EXPECT_EQ(InkBounds(RECT{0, 0, 240, 320}, kWhite).right, 0);  // measuring draws nothing
  EXPECT_TRUE(gdi().draw_ops().empty() || gdi().draw_ops().back().op != "DrawText");
}

TEST_F(DrawTextTest, WordBreakMakesTwoLinesWhenTheTextIsTooWide) {
  SIZE alpha = Extent(u"alpha"), beta = Extent(u"beta"), both = Extent(u"alpha beta");
  RECT r{0, 0, both.cx - 1, 100};
  int height = DrawTextW(dc_, u"alpha beta", -1, &r, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(height, 2 * alpha.cy);
  EXPECT_EQ(r.right, std::max(alpha.cx, beta.cx));
  EXPECT_EQ(r.bottom, 2 * alpha.cy);
  // Drawn, the second line lies under the first.
  RECT place{0, 0, both.cx - 1, 100};
  DrawTextW(dc_, u"alpha beta", -1, &place, DT_WORDBREAK);
  RECT ink = InkBounds(RECT{0, 0, 240, 100}, kWhite);
  EXPECT_GT(ink.bottom, alpha.cy);
  EXPECT_LE(ink.bottom, 2 * alpha.cy);
}

TEST_F(DrawTextTest, PlacementFollowsTheAlignmentFlags) {
  const RECT box{20, 40, 220, 100};
  SIZE size = Extent(u"Mm");
  struct Case {
    const char* name;
    UINT format;
    int left;  // where the text's cell starts
    int top;
  };
  const Case cases[] = {
      {"left top", DT_SINGLELINE, box.left, box.top},
      {"centre", DT_SINGLELINE | DT_CENTER, box.left + (200 - size.cx) / 2, box.top},
      {"right", DT_SINGLELINE | DT_RIGHT, box.right - size.cx, box.top},
      {"vertical centre", DT_SINGLELINE | DT_VCENTER, box.left, box.top + (60 - size.cy) / 2},
      {"bottom", DT_SINGLELINE | DT_BOTTOM, box.left, box.bottom - size.cy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaintScreen(kWhite);
    RECT r = box;
    DrawTextW(dc_, u"Mm", -1, &r, c.format);
    RECT ink = InkBounds(RECT{0, 0, 240, 320}, kWhite);
    // The ink lies inside the cell, within a pixel or two of its edges.
    EXPECT_GE(ink.left, c.left);
    EXPECT_LE(ink.left, c.left + 2);
    EXPECT_LE(ink.right, c.left + size.cx + 1);
    EXPECT_GE(ink.top, c.top);
    EXPECT_LE(ink.bottom, c.top + size.cy);
    EXPECT_GE(ink.bottom, c.top + size.cy / 2);
  }
}

TEST_F(DrawTextTest, ResultOfALowerPlacedLineIsWhereItEnds) {
  RECT r{0, 10, 100, 70};
  SIZE size = Extent(u"x");
  EXPECT_EQ(DrawTextW(dc_, u"x", -1, &r, DT_SINGLELINE | DT_BOTTOM), 60);
  EXPECT_EQ(DrawTextW(dc_, u"x", -1, &r, DT_SINGLELINE | DT_VCENTER), (60 - size.cy) / 2 + size.cy);
  EXPECT_EQ(DrawTextW(dc_, u"x", -1, &r, DT_SINGLELINE), size.cy);
}

TEST_F(DrawTextTest, PrefixIsHiddenAndUnderlinesUnlessNoPrefix) {
  RECT prefixed{0, 0, 240, 100}, plain{0, 0, 240, 100};
  DrawTextW(dc_, u"&File", -1, &prefixed, DT_CALCRECT);
  DrawTextW(dc_, u"&File", -1, &plain, DT_CALCRECT | DT_NOPREFIX);
  EXPECT_EQ(prefixed.right, Extent(u"File").cx);
  EXPECT_EQ(plain.right, Extent(u"&File").cx);
  // "&&" shows one ampersand.
  RECT doubled{0, 0, 240, 100};
  DrawTextW(dc_, u"a&&b", -1, &doubled, DT_CALCRECT);
  EXPECT_EQ(doubled.right, Extent(u"a&b").cx);
  // The underline is the lowest row of ink, one solid run under the F alone.
  RECT underlined{0, 0, 240, 40}, bare{0, 50, 240, 90};
  DrawTextW(dc_, u"&File", -1, &underlined, 0);
  DrawTextW(dc_, u"File", -1, &bare, 0);
  int row = InkBounds(RECT{0, 0, 240, 40}, kWhite).bottom - 1;
  int f = Extent(u"F").cx;
  auto inked = [&](int y, int from, int to) {
    int n = 0;
    for (int x = from; x < to; ++x) n += Screen(x, y) != kWhite;
    return n;
  };
  EXPECT_EQ(inked(row, 0, f), f);
  EXPECT_EQ(inked(row, f + 1, 240), 0);
  EXPECT_LT(inked(row + 50, 0, f), f);
}

TEST_F(DrawTextTest, ExpandedTabsReachEightAverageCharactersEach) {
  RECT r{0, 0, 240, 100};
  DrawTextW(dc_, u"a\tb", -1, &r, DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX);
  EXPECT_EQ(r.right, 8 * Extent(u"x").cx + Extent(u"b").cx);
}

TEST_F(DrawTextTest, TextIsClippedToItsRectangleUnlessNoClip) {
  RECT narrow{10, 10, 20, 40};
  DrawTextW(dc_, u"WWWW", -1, &narrow, DT_SINGLELINE);
  RECT ink = InkBounds(RECT{0, 0, 240, 60}, kWhite);
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 20);
  PaintScreen(kWhite);
  DrawTextW(dc_, u"WWWW", -1, &narrow, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(InkBounds(RECT{0, 0, 240, 60}, kWhite).right, 30);
}

TEST_F(DrawTextTest, OpaqueModeFillsBehindTheTextInTheBackgroundColour) {
  SetBkMode(dc_, OPAQUE);
  SetBkColor(dc_, RGB(0, 0, 255));
  SetTextColor(dc_, RGB(255, 0, 0));
  RECT r{0, 0, 240, 40};
  DrawTextW(dc_, u"ab", -1, &r, DT_SINGLELINE);
  SIZE size = Extent(u"ab");
  EXPECT_EQ(InkBounds(RECT{0, 0, 240, 60}, kWhite), (RECT{0, 0, size.cx, size.cy}));
  // Glyph pixels carry the text colour: some pixel is pure red.
  bool red = false;
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) red = red || Screen(x, y) == RGB(255, 0, 0);
  EXPECT_TRUE(red);
}

TEST_F(DrawTextTest, FontHeightsFollowTheDescription) {
  struct Case {
    LONG height;
    LONG weight;
    int cell;  // the expected line height
  };
  for (const Case& c : {Case{16, FW_BOLD, 16}, Case{18, FW_BOLD, 18}, Case{14, FW_NORMAL, 14}}) {
    SCOPED_TRACE(c.height);
    LOGFONTW description{};
    description.lfHeight = c.height;
    description.lfWeight = c.weight;
    HFONT font = CreateFontIndirectW(&description);
    HGDIOBJ old = SelectObject(dc_, font);
    EXPECT_EQ(Extent(u"Ag").cy, c.cell);
    SelectObject(dc_, old);
    EXPECT_TRUE(DeleteObject(font));
  }
  // Bold is wider than regular.
  LOGFONTW description{};
  description.lfHeight = 16;
  HFONT regular = CreateFontIndirectW(&description);
  description.lfWeight = FW_BOLD;
  HFONT bold = CreateFontIndirectW(&description);
  SelectObject(dc_, regular);
  LONG regular_width = Extent(u"Velloran").cx;
  SelectObject(dc_, bold);
  EXPECT_GT(Extent(u"Velloran").cx, regular_width);
  SelectObject(dc_, GetStockObject(SYSTEM_FONT));
  DeleteObject(regular);
  DeleteObject(bold);
}

TEST_F(DrawTextTest, RecordNotesWhatWasDrawnAndWhere) {
  HWND window = MakeWindow(RECT{0, 30, 240, 200});
  HDC dc = GetDC(window);
  SetTextColor(dc, RGB(0x7F, 0, 0));
  gdi().ClearDrawOps();
  RECT r{10, 2, 240, 18};
  DrawTextW(dc, u"Running...", -1, &r, 0x850);
  ReleaseDC(window, dc);
  ASSERT_EQ(gdi().draw_ops().size(), 1u);
  const gdi::DrawOp& op = gdi().draw_ops()[0];
  EXPECT_EQ(op.op, "DrawText");
  EXPECT_EQ(op.window, window);
  EXPECT_EQ(op.rect, r);
  EXPECT_EQ(op.text, u"Running...");
  EXPECT_EQ(op.colour, RGB(0x7F, 0, 0));
  EXPECT_EQ(op.flags, 0x850u);
}

}  // namespace
