#include "kernel/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Decoding {
  const char* what;
  std::string utf8;
  std::u16string utf16;
};

// Text from files and JSON reaches the device through this decoder: what is not well-formed
// UTF-8 must come out as replacement characters, never as a character it only resembles.
TEST(Utf16Test, DecodesWellFormedTextAndReplacesEverythingElse) {
  const Decoding cases[] = {
      {"ascii", "Notes", u"Notes"},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
       u"\u00E9\u20AC\U0001F600"},
      {"stray continuation", "a\x80z", u"a\uFFFDz"},
      {"overlong NUL", "a\xC0\x80z", u"a\uFFFD\uFFFDz"},
      {"overlong slash", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"overlong in four bytes", "\xF0\x80\x80\x8D", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"cut off at the end", "ab\xE2\x82", u"ab\uFFFD"},
      {"lead byte F8", "\xF8z", u"\uFFFDz"},
  };
  for (const Decoding& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(kernel::Utf16(c.utf8), c.utf16);
  }
}

TEST(Utf8Test, PairsSurrogatesAndReplacesLoneOnes) {
  EXPECT_EQ(kernel::Utf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(kernel::Utf8(std::u16string(1, u'\xD800') + u"x"), "\xEF\xBF\xBDx");
  EXPECT_EQ(kernel::Utf8(std::u16string(1, u'\xDC00')), "\xEF\xBF\xBD");
  std::u16string round = u"Caf\u00E9 \u20AC \U0001F600";
  EXPECT_EQ(kernel::Utf16(kernel::Utf8(round)), round);
}

}  // namespace
