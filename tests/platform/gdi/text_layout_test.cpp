#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi/text_layout.h"

namespace {

// Every character 10 pixels wide, blanks 5.
int Advance(char32_t c) {
  return c == U' ' ? 5 : 10;
}

std::u16string Text(const gdi::TextLine& line) {
  std::u16string out;
  for (const gdi::TextCell& cell : line.cells) out += cell.c ? static_cast<char16_t>(cell.c) : u'_';
  return out;
}

std::vector<std::u16string> Lines(std::u16string_view text, UINT format, int width = 1000) {
  std::vector<std::u16string> out;
  for (const gdi::TextLine& line : gdi::LayOutText(text, {format, width, 40}, Advance))
    out.push_back(Text(line));
  return out;
}

TEST(TextLayout, LinesBreakWhereTheFormatSays) {
  struct Case {
    const char* name;
    std::u16string text;
    UINT format;
    int width;
    std::vector<std::u16string> lines;
  };
  const Case cases[] = {
      {"one line", u"Running...", DT_NOPREFIX, 1000, {u"Running..."}},
      {"break at the blank", u"alpha beta", DT_WORDBREAK, 60, {u"alpha", u"beta"}},
      {"several blanks dropped", u"ab   cd", DT_WORDBREAK, 30, {u"ab", u"cd"}},
      {"everything fits", u"ab cd", DT_WORDBREAK, 45, {u"ab cd"}},
      {"long word kept whole", u"abcdefgh", DT_WORDBREAK, 30, {u"abcdefgh"}},
      {"word then long word", u"ab cdefgh ij", DT_WORDBREAK, 30, {u"ab", u"cdefgh", u"ij"}},
      {"leading blanks stay with the word", u"  abcd", DT_WORDBREAK, 30, {u"  abcd"}},
      {"narrower than a character", u"a b", DT_WORDBREAK, 0, {u"a", u"b"}},
      {"line breaks", u"a\r\nb\nc\rd", 0, 1000, {u"a", u"b", u"c", u"d"}},
      {"empty line kept", u"a\n\nb", 0, 1000, {u"a", u"", u"b"}},
      {"a break at the end starts no line", u"a\r\n", 0, 1000, {u"a"}},
      {"single line ignores breaks", u"a\r\nb", DT_SINGLELINE | DT_WORDBREAK, 5, {u"ab"}},
      {"no word break: one long line", u"alpha beta", 0, 20, {u"alpha beta"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Lines(c.text, c.format, c.width), c.lines);
  }
}

TEST(TextLayout, PrefixUnderlinesTheNextCharacterUnlessTurnedOff) {
  struct Case {
    std::u16string text;
    UINT format;
    std::u16string shown;
    std::vector<bool> underlined;
  };
  const Case cases[] = {
      {u"&File", 0, u"File", {true, false, false, false}},
      {u"a&&b", 0, u"a&b", {false, false, false}},
      {u"ab&", 0, u"ab", {false, false}},
      {u"&File", DT_NOPREFIX, u"&File", {false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    std::vector<gdi::TextLine> lines = gdi::LayOutText(c.text, {c.format, 1000, 40}, Advance);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Text(lines[0]), c.shown);
    std::vector<bool> underlined;
    for (const gdi::TextCell& cell : lines[0].cells) underlined.push_back(cell.underline);
    EXPECT_EQ(underlined, c.underlined);
  }
}

TEST(TextLayout, TabsExpandToTheNextStopOnlyWhenAsked) {
  std::vector<gdi::TextLine> expanded =
      gdi::LayOutText(u"a\tb\tc", {DT_EXPANDTABS, 1000, 40}, Advance);
  ASSERT_EQ(expanded.size(), 1u);
  // a at 0, tab to 40, b at 40, tab to 80, c at 80.
  EXPECT_EQ(expanded[0].cells[2].x, 40);
  EXPECT_EQ(expanded[0].cells[4].x, 80);
  EXPECT_EQ(expanded[0].width, 90);
  std::vector<gdi::TextLine> plain = gdi::LayOutText(u"a\tb", {0, 1000, 40}, Advance);
  EXPECT_EQ(plain[0].width, 25);  // the tab takes a blank's width
}

TEST(TextLayout, LineWidthLeavesOutTheBlanksWhereItBroke) {
  std::vector<gdi::TextLine> lines = gdi::LayOutText(u"ab cd", {DT_WORDBREAK, 30, 40}, Advance);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].width, 20);
  EXPECT_EQ(lines[1].cells[0].x, 0);
}

TEST(TextLayout, SurrogatePairsAreOneCharacter) {
  EXPECT_EQ(gdi::DecodeUtf16(u"a\U0001F600b"), std::u32string(U"a\U0001F600b"));
  EXPECT_EQ(gdi::DecodeUtf16(std::u16string(1, char16_t(0xD800))), std::u32string(U"\uFFFD"));
  const int dx[] = {3, 4, 5, 6};
  gdi::TextLine line = gdi::SingleLine(u"a\U0001F600b", Advance, dx);
  ASSERT_EQ(line.cells.size(), 3u);
  EXPECT_EQ(line.cells[1].advance, 9);  // both units' advances
  EXPECT_EQ(line.width, 18);
}

}  // namespace
