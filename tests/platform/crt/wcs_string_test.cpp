#include <gtest/gtest.h>

#include <string>

#include <windows.h>

namespace {

int Sign(int n) {
  return (n > 0) - (n < 0);
}

}  // namespace

TEST(WcsString, ComparisonsOrderByUnitAndFoldOnlyAsciiLetters) {
  struct Case {
    const WCHAR* a;
    const WCHAR* b;
    int exact;
    int folded;
  };
  const Case cases[] = {
      {u"abc", u"abc", 0, 0},    {u"ABC", u"abc", -1, 0},
      {u"abc", u"abd", -1, -1},  {u"ab", u"abc", -1, -1},
      {u".LNK", u".lnk", -1, 0}, {u"É", u"é", -1, -1},  // the device's runtime folds ASCII only
      {u"\xFFFF", u"a", 1, 1},                          // units compare unsigned
      {u"_", u"a", -1, -1},  // '_' sorts below lower case, as folding to lower case gives
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::u16string(c.a).size());
    EXPECT_EQ(c.exact, Sign(wcscmp(c.a, c.b)));
    EXPECT_EQ(c.folded, Sign(_wcsicmp(c.a, c.b)));
    EXPECT_EQ(-c.exact, Sign(wcscmp(c.b, c.a)));
  }
  EXPECT_EQ(0, wcsncmp(u"\\Windows\\x", u"\\Windows\\y", 9));
  EXPECT_NE(0, wcsncmp(u"\\Windows\\x", u"\\Windows\\y", 10));
  EXPECT_EQ(0, _wcsnicmp(u"\\WINDOWS\\Start Menu\\x", u"\\windows\\start menu", 19));
  EXPECT_EQ(0, wcsncmp(u"ab", u"ab", 10)) << "stops at the terminator";
}

TEST(WcsString, CopiesAndSearches) {
  WCHAR buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  wcsncpy(buffer, u"ab", 5);
  EXPECT_EQ((std::u16string{u'a', u'b', 0, 0, 0, u'#'}), std::u16string(buffer, 6))
      << "padded with zeros";
  wcsncpy(buffer, u"abcdefgh", 3);
  EXPECT_EQ((std::u16string{u'a', u'b', u'c', 0}), std::u16string(buffer, 4))
      << "no terminator added";

  wcscpy(buffer, u"ab");
  wcscat(buffer, u"cd");
  EXPECT_EQ(std::u16string(u"abcd"), buffer);
  EXPECT_EQ(4u, wcslen(buffer));

  const WCHAR* path = u"\\Windows\\Start Menu\\Notes.lnk";
  EXPECT_EQ(path + 19, wcsrchr(path, u'\\'));
  EXPECT_EQ(path, wcschr(path, u'\\'));
  EXPECT_EQ(path + 29, wcschr(path, 0));
  EXPECT_EQ(nullptr, wcschr(path, u'#'));
  EXPECT_EQ(path + 25, wcsstr(path, u".lnk"));
  EXPECT_EQ(nullptr, wcsstr(path, u".LNK"));
  EXPECT_EQ(path, wcsstr(path, u""));
}

TEST(WcsString, ReadsIntegers) {
  struct Case {
    const WCHAR* text;
    int value;
  };
  const Case cases[] = {
      {u"42", 42},
      {u"  -17x", -17},
      {u"+8", 8},
      {u"", 0},
      {u"abc", 0},
      {u"99999999999", INT32_MAX},
      {u"-99999999999", INT32_MIN},
      {u"-2147483648", INT32_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.value, _wtoi(c.text));
  }
}
