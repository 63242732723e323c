#include "storage/shortcut.h"

#include <cstring>
#include <string>

#include "storage/filesystem.h"
#include "support/device_fixture.h"
#include <shellapi.h>
#include <windows.h>

namespace {

class ShortcutTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    device().PrepareImage();
  }
  static LPWSTR W(const char16_t* text) { return const_cast<LPWSTR>(text); }
};

TEST_F(ShortcutTest, CreatedShortcutReadsBackWithQuotesAndArguments) {
  const char16_t* target = u"\"\\Program Files\\Velloran\\Velloran.exe\" S";
  ASSERT_TRUE(SHCreateShortcut(W(u"\\Windows\\StartUp\\Velloran.lnk"), W(target)));
  EXPECT_EQ(std::optional<std::string>("40#\"\\Program Files\\Velloran\\Velloran.exe\" S"),
            device().files().ReadFile(u"\\Windows\\StartUp\\Velloran.lnk"));

  WCHAR read[MAX_PATH];
  ASSERT_TRUE(SHGetShortcutTarget(u"\\windows\\startup\\VELLORAN.LNK", read, MAX_PATH));
  EXPECT_EQ(std::u16string(target), read);

  ASSERT_TRUE(SHCreateShortcut(W(u"\\Temp\\Ünï.lnk"), W(u"\\Windows\\Grüße 🙂.exe")));
  ASSERT_TRUE(SHGetShortcutTarget(u"\\Temp\\Ünï.lnk", read, MAX_PATH));
  EXPECT_EQ(std::u16string(u"\\Windows\\Grüße 🙂.exe"), read);
}

TEST_F(ShortcutTest, TargetIsCutToTheBuffer) {
  WCHAR read[8];
  memset(read, 0x55, sizeof read);
  ASSERT_TRUE(SHGetShortcutTarget(u"\\Windows\\Start Menu\\Calendar.lnk", read, 5));
  EXPECT_EQ(std::u16string(u"\"\\Wi"), read);
  EXPECT_EQ(0x5555, read[5]) << "nothing written past maxCount units";
  EXPECT_FALSE(SHGetShortcutTarget(u"\\Windows\\Start Menu\\Calendar.lnk", read, 0));
}

TEST_F(ShortcutTest, CreatingFailsWhereTheDeviceFails) {
  ASSERT_TRUE(SHCreateShortcut(W(u"\\Temp\\a.lnk"), W(u"\\Windows\\calc.exe")));
  SetLastError(0);
  EXPECT_FALSE(SHCreateShortcut(W(u"\\TEMP\\A.LNK"), W(u"\\Windows\\notes.exe")))
      << "exists already";
  EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());
  WCHAR read[MAX_PATH];
  ASSERT_TRUE(SHGetShortcutTarget(u"\\Temp\\a.lnk", read, MAX_PATH));
  EXPECT_EQ(std::u16string(u"\\Windows\\calc.exe"), read) << "the old shortcut is kept";

  std::u16string too_long(257, u'x');
  EXPECT_FALSE(SHCreateShortcut(W(u"\\Temp\\long.lnk"), too_long.data()));
  EXPECT_TRUE(SHCreateShortcut(W(u"\\Temp\\long.lnk"), too_long.substr(1).data()));
  EXPECT_FALSE(SHCreateShortcut(W(u"\\Temp\\lines.lnk"), W(u"a\r\nb")));
  EXPECT_FALSE(SHCreateShortcut(W(u"\\Temp\\empty.lnk"), W(u"")));
  EXPECT_FALSE(SHCreateShortcut(W(u"\\Nowhere\\a.lnk"), W(u"x")));
  EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND), GetLastError());
  EXPECT_TRUE(SHCreateShortcut(W(u"\\..\\escape.lnk"), W(u"x"))) << ".. stops at the root";
  EXPECT_FALSE(std::filesystem::exists(image() / "escape.lnk"));
  EXPECT_TRUE(std::filesystem::exists(image() / "root" / "escape.lnk"));
}

TEST_F(ShortcutTest, MalformedOrMissingShortcutsAreRefused) {
  struct Case {
    std::string text;
    std::optional<std::u16string> target;
  };
  const Case cases[] = {
      {"19#\"\\Windows\\calc.exe\"", u"\"\\Windows\\calc.exe\""},
      {"22#\"\\Windows\\calc.exe\"", u"\"\\Windows\\calc.exe\""},  // a miscounted length
      {"21#\\Windows\\solitare.exe\r\n", u"\\Windows\\solitare.exe"},
      {"\xEF\xBB\xBF"
       "5#\\a.exe",
       u"\\a.exe"},
      {"9#:MSIM -x  \n second line", u":MSIM -x"},
      {"", std::nullopt},
      {"\\Windows\\calc.exe", std::nullopt},
      {"#\\Windows\\calc.exe", std::nullopt},
      {"12", std::nullopt},
      {"12#", std::nullopt},
      {"12#   \r\n", std::nullopt},
      {"x12#\\a.exe", std::nullopt},
      {" 12#\\a.exe", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.target, storage::ParseShortcut(c.text));
    ASSERT_TRUE(device().files().WriteFile(u"\\Temp\\case.lnk", c.text));
    WCHAR read[MAX_PATH] = u"untouched";
    EXPECT_EQ(c.target.has_value(),
              SHGetShortcutTarget(u"\\Temp\\case.lnk", read, MAX_PATH) != FALSE);
    EXPECT_EQ(c.target.value_or(u"untouched"), std::u16string(read));
  }
  WCHAR read[MAX_PATH];
  EXPECT_FALSE(SHGetShortcutTarget(u"\\Temp\\missing.lnk", read, MAX_PATH));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
  EXPECT_FALSE(SHGetShortcutTarget(u"\\Temp", read, MAX_PATH)) << "a folder";
  EXPECT_FALSE(SHGetShortcutTarget(nullptr, read, MAX_PATH));
}

}  // namespace
