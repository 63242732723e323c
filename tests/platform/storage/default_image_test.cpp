/*
 * Checks the default device image: each fixture writes the image with PrepareImage, loads the
 * registry from it, and then reads files, shortcuts and registry values back through the device's
 * Win32 calls. Shortcuts lead to program description files, which are parsed to check what each
 * entry would start. The screen size is set before SetUp, so the display values the image writes
 * follow it. A second PrepareImage must leave files and registry keys as the device changed them,
 * and additions made with AddToImage are written along with the default contents.
 */
#include "image/default_image.h"

#include <fstream>
#include <string>

#include "kernel/program.h"
#include "kernel/text.h"
#include "registry/registry.h"
#include "storage/shortcut.h"
#include "storage/filesystem.h"
#include "support/device_fixture.h"
#include <windows.h>

namespace {

class DefaultImageTest : public DeviceTest {
 protected:
  // PrepareImage comes before registry().Load(), so the registry that is loaded holds what the
  // image wrote.
  void SetUp() override {
    DeviceTest::SetUp();
    device().PrepareImage();
    device().registry().Load();
  }

  // Gives nullopt when the file cannot be read; otherwise gives whatever the parse returns.
  std::optional<kernel::ProgramDescription> Program(const std::u16string& path) {
    std::optional<std::string> bytes = device().files().ReadFile(path);
    return bytes ? kernel::ParseProgramDescription(*bytes) : std::nullopt;
  }

  // The program file a shortcut leads to, its quotes taken off.
  std::u16string TargetOf(const std::u16string& shortcut) {
    std::optional<std::string> bytes = device().files().ReadFile(shortcut);
    std::optional<std::u16string> target = bytes ? storage::ParseShortcut(*bytes) : std::nullopt;
    // A missing or unparseable shortcut gives an empty path, so Program finds nothing and the
    // caller's ASSERT_TRUE fails.
    if (!target) return u"";
    // "\"\\Windows\\pword.exe\" \\My Documents\\route.doc" gives \Windows\pword.exe, and the
    // arguments are dropped. An unquoted target is returned whole, arguments included.
    if (target->size() > 2 && target->front() == u'"')
      return target->substr(1, target->find(u'"', 1) - 1);
    return *target;
  }

  // Gives 0 when the GPE key cannot be opened, and also when the value cannot be read, because the
  // value starts at 0.
  DWORD LogicalPixels() {
    DWORD value = 0, size = sizeof value;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Drivers\\Display\\GPE", 0, KEY_READ, &key)) return 0;
    RegQueryValueExW(key, u"LogicalPixelsX", nullptr, nullptr, reinterpret_cast<BYTE*>(&value),
                     &size);
    RegCloseKey(key);
    return value;
  }
};

class VgaImageTest : public DefaultImageTest {
 protected:
  // Set in the constructor, before SetUp prepares the image, so the image is written for a 480×640
  // screen.
  VgaImageTest() {
    screen_width_ = 480;
    screen_height_ = 640;
  }
};

TEST_F(DefaultImageTest, EveryStartMenuShortcutLeadsToAProgramWithAVisibleTitledWindow) {
  const std::u16string shortcuts[] = {
      u"\\Windows\\Start Menu\\Calendar.lnk",
      u"\\Windows\\Start Menu\\Contacts.lnk",
      u"\\Windows\\Start Menu\\Inbox.lnk",
      u"\\Windows\\Start Menu\\Tasks.lnk",
      u"\\Windows\\Start Menu\\Internet Explorer.lnk",
      u"\\Windows\\Start Menu\\Programs\\Notes.lnk",
      u"\\Windows\\Start Menu\\Programs\\Word.lnk",
      u"\\Windows\\Start Menu\\Programs\\File Explorer.lnk",
      u"\\Windows\\Start Menu\\Programs\\Games\\Solitaire.lnk",
      u"\\Windows\\Start Menu\\Programs\\Games\\Jawbreaker.lnk",
  };
  for (const std::u16string& shortcut : shortcuts) {
    SCOPED_TRACE(kernel::Utf8(shortcut));
    std::optional<kernel::ProgramDescription> program = Program(TargetOf(shortcut));
    ASSERT_TRUE(program);
    EXPECT_EQ(kernel::ProgramDescription::Kind::Simulated, program->kind);
    ASSERT_EQ(1u, program->windows.size());
    EXPECT_FALSE(program->windows[0].title.empty());
    EXPECT_TRUE(program->windows[0].visible);
    EXPECT_TRUE(program->icon);
  }
}

// The calculator's window is expected to have the ADVCALC class and an empty title, unlike the
// titled windows of the Start menu programs.
TEST_F(DefaultImageTest, HoldsTheShellCalculatorAndAnEmptyStartupFolder) {
  std::optional<kernel::ProgramDescription> shell = Program(u"\\Windows\\shell32.exe");
  ASSERT_TRUE(shell);
  EXPECT_EQ(kernel::ProgramDescription::Kind::Shell, shell->kind);

  std::optional<kernel::ProgramDescription> calc =
      Program(TargetOf(u"\\Windows\\Start Menu\\Programs\\Calculator.lnk"));
  ASSERT_TRUE(calc);
  ASSERT_EQ(1u, calc->windows.size());
  EXPECT_EQ(u"ADVCALC", calc->windows[0].class_name);
  EXPECT_EQ(u"", calc->windows[0].title);

  // Programs installed on top of the device (Velloran, by the runner) are not part of it.
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(u"\\Program Files\\Velloran"));

  for (const char16_t* path :
       {u"\\Windows\\ctlpnl.exe", u"\\Windows\\peghelp.exe", u"\\Windows\\iexplore.exe",
        u"\\Windows\\instmsgr.exe", u"\\Windows\\pimg.exe"})
    EXPECT_TRUE(Program(path)) << kernel::Utf8(path);

  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY),
            GetFileAttributesW(u"\\Windows\\StartUp"));
  WIN32_FIND_DATAW data;
  // FindFirstFileW returns INVALID_HANDLE_VALUE when no entry matches, so this shows the folder is
  // empty.
  EXPECT_EQ(INVALID_HANDLE_VALUE, FindFirstFileW(u"\\Windows\\StartUp\\*.*", &data));
}

TEST_F(DefaultImageTest, DisplayDrawsAtNinetySixLogicalPixels) {
  EXPECT_EQ(96u, LogicalPixels());
}

TEST_F(VgaImageTest, VgaDisplayDrawsAtTwiceTheLogicalPixels) {
  EXPECT_EQ(192u, LogicalPixels());
}

// A changed file and a new user key must both survive a second PrepareImage and Load, and no
// root.new may be left in the image folder.
TEST_F(DefaultImageTest, ImageIsWrittenOnlyOnce) {
  ASSERT_TRUE(device().files().WriteFile(u"\\Windows\\notes.exe", "changed"));
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS,
            RegCreateKeyExW(HKEY_CURRENT_USER, u"Mine", 0, nullptr, 0, 0, nullptr, &key, nullptr));
  RegCloseKey(key);
  device().PrepareImage();
  device().registry().Load();
  EXPECT_EQ(std::optional<std::string>("changed"),
            device().files().ReadFile(u"\\Windows\\notes.exe"));
  EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, u"Mine", 0, 0, &key));
  RegCloseKey(key);
  EXPECT_FALSE(std::filesystem::exists(image() / "root.new"));
}

TEST_F(DefaultImageTest, EveryFolderAndFileOfTheTableIsOnTheDevice) {
  // The device's contents are compared against the table built for a 240×320 screen.
  image::DefaultImage table = image::BuildDefaultImage(240, 320);
  for (const std::u16string& folder : table.folders)
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY), GetFileAttributesW(folder.c_str()))
        << kernel::Utf8(folder);
  for (const image::ImageFile& file : table.files)
    EXPECT_EQ(std::optional<std::string>(file.bytes), device().files().ReadFile(file.path))
        << kernel::Utf8(file.path);
}

// Plain DeviceTest prepares no image in SetUp, so the addition is registered before the first
// PrepareImage. The default files are still written alongside it.
TEST_F(DeviceTest, AnAdditionIsWrittenWithTheImage) {
  device().AddToImage({.folders = {u"\\Program Files\\Extra"},
                       .files = {{u"\\Program Files\\Extra\\extra.exe", "bytes"}}});
  device().PrepareImage();
  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY),
            GetFileAttributesW(u"\\Program Files\\Extra"));
  EXPECT_EQ(std::optional<std::string>("bytes"),
            device().files().ReadFile(u"\\Program Files\\Extra\\extra.exe"));
  EXPECT_TRUE(device().files().ReadFile(u"\\Windows\\notes.exe"));
}

}  // namespace
