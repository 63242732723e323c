// Changes reach the registry file in groups that a crash keeps whole or not at all: those made
// between two commit points (RegFlushKey, the device settling, the device going down).
#include <functional>

#include "kernel/kernel.h"
#include "registry/registry_file.h"
#include "registry_fixture.h"

namespace change_group_test {

struct CommitPoint {
  const char* name;
  std::function<void(HKEY)> commit;
};

class ChangeGroupTest : public RegistryTest {
 protected:
  // The dword value name holds under key, or nullopt when it has none.
  std::optional<DWORD> Dword(const char16_t* path, const char16_t* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, 0, &key) != ERROR_SUCCESS) return std::nullopt;
    DWORD value = 0, size = sizeof value;
    LONG error =
        RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    if (error != ERROR_SUCCESS) return std::nullopt;
    return value;
  }
};

TEST_F(ChangeGroupTest, AGroupSurvivesACrashOnlyOnceCommitted) {
  const CommitPoint points[] = {
      {"RegFlushKey", [](HKEY key) { EXPECT_EQ(ERROR_SUCCESS, RegFlushKey(key)); }},
      {"the device settled", [this](HKEY) { device().kernel().Settle(); }},
      {"the device went down in good order", [this](HKEY) { Restart(); }},
  };
  DWORD round = 0;
  for (const CommitPoint& point : points) {
    SCOPED_TRACE(point.name);
    ++round;
    HKEY key = Create(u"Pane");
    ASSERT_EQ(ERROR_SUCCESS, SetDword(key, u"Title", round));
    ASSERT_EQ(ERROR_SUCCESS, SetDword(key, u"Path", round));
    RegCloseKey(key);
    Crash();
    EXPECT_EQ(round == 1 ? std::nullopt : std::optional<DWORD>(round - 1), Dword(u"Pane", u"Title"))
        << "a group never committed is dropped whole";
    EXPECT_EQ(Dword(u"Pane", u"Title"), Dword(u"Pane", u"Path"));

    key = Create(u"Pane");
    ASSERT_EQ(ERROR_SUCCESS, SetDword(key, u"Title", round));
    ASSERT_EQ(ERROR_SUCCESS, SetDword(key, u"Path", round));
    point.commit(key);
    RegCloseKey(key);
    Crash();
    EXPECT_EQ(round, Dword(u"Pane", u"Title"));
    EXPECT_EQ(round, Dword(u"Pane", u"Path"));
  }
}

// The file as a crash leaves it, after a committed base of a=1.
TEST_F(ChangeGroupTest, AGroupWithoutItsCommitLineIsDroppedWhole) {
  HKEY key = Create(u"Test");
  ASSERT_EQ(ERROR_SUCCESS, SetDword(key, u"a", 1));
  ASSERT_EQ(ERROR_SUCCESS, RegFlushKey(key));
  RegCloseKey(key);
  const std::string base = ReadFileText();
  const std::string b = "; begin\n[HKEY_LOCAL_MACHINE\\Test]\n\"b\"=dword:00000002\n";
  const std::string c = "; begin\n[HKEY_LOCAL_MACHINE\\Test]\n\"c\"=dword:00000003\n";
  const struct {
    const char* name;
    std::string file;
    bool b_kept, c_kept;
  } cases[] = {
      {"committed", base + b + "; commit\n", true, false},
      {"no commit line", base + b, false, false},
      {"a commit line cut off", base + b + "; commit", false, false},
      {"a group begun again", base + b + c + "; commit\n", false, true},
      {"a change cut off", base + b + "\"d\"=dword:0000", false, false},
      {"no journal: the desktop's own comments",
       "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Test]\n\"a\"=dword:00000001\n" + b + c, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileText(c.file);
    testing::internal::CaptureStderr();
    registry().Load();
    EXPECT_EQ("", testing::internal::GetCapturedStderr()) << "nothing is kept aside";
    EXPECT_EQ(1u, Dword(u"Test", u"a"));
    EXPECT_EQ(c.b_kept, Dword(u"Test", u"b").has_value());
    EXPECT_EQ(c.c_kept, Dword(u"Test", u"c").has_value());
    EXPECT_FALSE(Dword(u"Test", u"d"));
  }
}

// Behind a torn group the file is rewritten whole before the next group's first change touches
// memory: the rewrite holds none of that group, which stays one group.
TEST_F(ChangeGroupTest, ChangesAfterATornGroupStayOneGroup) {
  HKEY key = Create(u"Test");
  ASSERT_EQ(ERROR_SUCCESS, SetDword(key, u"a", 1));
  ASSERT_EQ(ERROR_SUCCESS, SetDword(key, u"torn", 1));
  RegCloseKey(key);
  Crash();
  ASSERT_FALSE(Dword(u"Test", u"a"));
  key = Create(u"Test");
  ASSERT_EQ(ERROR_SUCCESS, SetDword(key, u"x", 1));
  ASSERT_EQ(ERROR_SUCCESS, SetDword(key, u"y", 2));
  RegCloseKey(key);
  Crash();
  EXPECT_FALSE(Dword(u"Test", u"x"));
  EXPECT_FALSE(Dword(u"Test", u"y"));

  key = Create(u"Test");
  ASSERT_EQ(ERROR_SUCCESS, SetDword(key, u"x", 1));
  ASSERT_EQ(ERROR_SUCCESS, SetDword(key, u"y", 2));
  ASSERT_EQ(ERROR_SUCCESS, RegFlushKey(key));
  RegCloseKey(key);
  Crash();
  EXPECT_EQ(1u, Dword(u"Test", u"x"));
  EXPECT_EQ(2u, Dword(u"Test", u"y"));
  EXPECT_FALSE(Dword(u"Test", u"torn"));
}

// A group far longer than the file may grow between rewrites is still never rewritten half done.
TEST_F(ChangeGroupTest, ALongGroupIsNotRewrittenBeforeItsCommitPoint) {
  HKEY key = Create(u"Long");
  ASSERT_EQ(ERROR_SUCCESS, RegFlushKey(key));
  std::vector<uint8_t> long_text = TextBytes(std::u16string(4000, u'x'));
  for (int i = 0; i < 100; ++i) {
    std::u16string name = u"v" + std::u16string(1, static_cast<char16_t>(u'0' + i / 10)) +
                          std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
    ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, name.c_str(), REG_SZ, long_text));
  }
  RegCloseKey(key);
  Crash();
  key = Create(u"Long");
  WCHAR name[8];
  DWORD size = 8;
  EXPECT_EQ(ERROR_NO_MORE_ITEMS,
            RegEnumValueW(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr));
  RegCloseKey(key);
}

}  // namespace change_group_test
