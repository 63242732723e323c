#include "storage/wildcard.h"

#include <gtest/gtest.h>

#include <string>

TEST(Wildcard, MatchesAsTheDeviceDoes) {
  struct Case {
    std::u16string pattern;
    std::u16string name;
    bool matches;
  };
  const Case cases[] = {
      {u"*.*", u"Notes.lnk", true},
      {u"*.*", u"Programs", true},  // no dot, still matched
      {u"*.*", u"a.b.c", true},
      {u"*", u"anything at all", true},
      {u"*.lnk", u"Notes.LNK", true},
      {u"*.Lnk", u"notes.lnk", true},
      {u"*.lnk", u"Notes.lnk.bak", false},
      {u"*.lnk", u"lnk", false},
      {u"*.exe", u".exe", true},
      {u"calc.exe", u"CALC.EXE", true},
      {u"calc.exe", u"calc.exe2", false},
      {u"?.exe", u"a.exe", true},
      {u"?.exe", u"ab.exe", false},
      {u"?.exe", u".exe", false},
      {u"a*b*c", u"aXXbYYc", true},
      {u"a*b*c", u"aXXbYY", false},
      {u"*a", u"banana", true},
      {u"*ab", u"aab", true},  // a '*' must give back what it took
      {u"Jaw*.*", u"Jawbreaker", true},
      {u"Jaw*.*", u"Solitaire", false},
      {u"note.*", u"Note", true},
      {u"Ünï*", u"Ünïcødé", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern.begin(), c.pattern.end()) + " / " +
                 std::string(c.name.begin(), c.name.end()));
    EXPECT_EQ(c.matches, storage::MatchesPattern(c.pattern, c.name));
  }
}
