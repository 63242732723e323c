// Paths and shortcuts at the edges, through the shell's entries and CreateProcessW: "..", drive
// letters, network names and over-long paths give the device's result; shortcuts to shortcuts
// are followed a few hops, so one naming itself, a ring of two and one whose target is gone
// start nothing and give no icon, without hanging.
#include <shellapi.h>

#include "gdi/gdi.h"
#include "kernel/program.h"
#include "kernel/text.h"
#include "shell_fixture.h"
#include "storage/filesystem.h"
#include "storage/shortcut.h"

namespace {

using shelltest::ShellTest;

const std::u16string kLong = u"\\Windows\\" + std::u16string(300, u'n') + u".exe";

class ShellPathEdgesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    kernel::ProgramDescription maps;
    maps.windows.push_back({u"Maps", u"Maps_Main", true});
    maps.icon = kernel::IconSpec{0xC03030, u"M"};
    ASSERT_TRUE(
        device().files().WriteFile(u"\\Windows\\maps.exe", kernel::FormatProgramDescription(maps)));
    const std::pair<const char16_t*, std::u16string> shortcuts[] = {
        {u"\\Temp\\Maps.lnk", u"\"\\Windows\\maps.exe\" -north"},
        {u"\\Temp\\chain.lnk", u"\\Temp\\Maps.lnk"},
        {u"\\Temp\\self.lnk", u"\\Temp\\self.lnk"},
        {u"\\Temp\\ring-a.lnk", u"\\Temp\\ring-b.lnk"},
        {u"\\Temp\\ring-b.lnk", u"\\Temp\\ring-a.lnk"},
        {u"\\Temp\\gone.lnk", u"\\Windows\\gone.exe"},
        {u"\\Temp\\to-gone.lnk", u"\\Temp\\gone.lnk"},
        // Written by hand, longer than a shortcut the device makes: read cut to MAX_PATH - 1.
        {u"\\Temp\\long.lnk", kLong},
    };
    for (const auto& [path, target] : shortcuts)
      ASSERT_TRUE(device().files().WriteFile(path, storage::FormatShortcut(target)));
  }
  size_t Starts() { return kernel().start_history().size(); }
};

TEST_F(ShellPathEdgesTest, ShellExecuteOpensWhatAPathNamesOrSaysWhyNot) {
  const struct {
    std::u16string file;
    DWORD error;  // 0: starts maps.exe
    const char16_t* command_line;
  } cases[] = {
      {u"\\Windows\\..\\Temp\\.\\Maps.lnk", 0, u"-north"},
      {u"\\..\\Windows\\maps.exe", 0, u""},
      {u"\\Temp\\chain.lnk", 0, u"-north"},
      {u"C:\\Windows\\maps.exe", ERROR_INVALID_NAME, nullptr},
      {u"\\\\server\\share\\maps.exe", ERROR_FILE_NOT_FOUND, nullptr},
      {kLong, ERROR_FILENAME_EXCED_RANGE, nullptr},
      {u"\\Temp\\self.lnk", ERROR_FILE_NOT_FOUND, nullptr},
      {u"\\Temp\\ring-a.lnk", ERROR_FILE_NOT_FOUND, nullptr},
      {u"\\Temp\\gone.lnk", ERROR_FILE_NOT_FOUND, nullptr},
      {u"\\Temp\\to-gone.lnk", ERROR_FILE_NOT_FOUND, nullptr},
      {u"\\Temp\\long.lnk", ERROR_FILE_NOT_FOUND, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(kernel::Utf8(c.file.substr(0, 40)));
    size_t before = Starts();
    SHELLEXECUTEINFO info{};
    info.cbSize = sizeof(info);
    info.lpFile = c.file.c_str();
    SetLastError(0);
    EXPECT_EQ(ShellExecuteEx(&info) != FALSE, c.error == 0);
    if (c.error) {
      EXPECT_EQ(GetLastError(), c.error);
      EXPECT_LE(reinterpret_cast<uintptr_t>(info.hInstApp), 32u);
      EXPECT_EQ(Starts(), before);
    } else {
      ASSERT_EQ(Starts(), before + 1);
      EXPECT_EQ(kernel().start_history().back().command_line, c.command_line);
    }
  }
}

TEST_F(ShellPathEdgesTest, CreateProcessStartsOnlyProgramFilesInsideTheImage) {
  const std::pair<std::u16string, DWORD> cases[] = {
      {u"\\Windows\\..\\Windows\\.\\maps.exe", 0},
      {u"\\Temp\\..\\..\\Windows\\maps", 0},
      {u"C:\\Windows\\maps.exe", ERROR_FILE_NOT_FOUND},
      {u"\\\\server\\share\\maps.exe", ERROR_FILE_NOT_FOUND},
      {u"..\\maps.exe", ERROR_FILE_NOT_FOUND},  // the root holds no maps.exe
      {kLong, ERROR_FILENAME_EXCED_RANGE},
  };
  for (const auto& [path, error] : cases) {
    SCOPED_TRACE(kernel::Utf8(path.substr(0, 40)));
    size_t before = Starts();
    PROCESS_INFORMATION started{};
    SetLastError(0);
    BOOL done = CreateProcessW(path.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               nullptr, &started);
    EXPECT_EQ(done != FALSE, error == 0);
    EXPECT_EQ(Starts(), before + (error == 0 ? 1 : 0));
    if (error) {
      EXPECT_EQ(GetLastError(), error);
    } else {
      CloseHandle(started.hThread);
      CloseHandle(started.hProcess);
    }
  }
}

// The icon of a shortcut is its last target's, as far as the shell follows shortcuts.
TEST_F(ShellPathEdgesTest, FileIconsFollowPathsAndShortcutsAsFarAsTheShellOpensThem) {
  const size_t before = device().gdi().LiveIcons();
  const struct {
    std::u16string path;
    bool shell_icon;  // SHGetFileInfo
    UINT extracted;   // ExtractIconExW: the program file's icons
  } cases[] = {
      {u"\\Windows\\..\\Windows\\maps.exe", true, 1},
      {u"\\Temp\\chain.lnk", true, 0},
      {u"\\Temp\\self.lnk", false, 0},
      {u"\\Temp\\ring-b.lnk", false, 0},
      {u"\\Temp\\to-gone.lnk", false, 0},
      {u"\\Temp\\long.lnk", false, 0},
      {u"C:\\Windows\\maps.exe", false, 0},
      {u"\\\\server\\share\\maps.exe", false, 0},
      {kLong, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(kernel::Utf8(c.path.substr(0, 40)));
    SHFILEINFO info{};
    EXPECT_EQ(SHGetFileInfo(c.path.c_str(), 0, &info, sizeof(info), SHGFI_ICON) != 0, c.shell_icon);
    if (info.hIcon) DestroyIcon(info.hIcon);
    HICON large[2] = {}, small[2] = {};
    EXPECT_EQ(ExtractIconExW(c.path.c_str(), 0, large, small, 2), c.extracted);
    for (HICON icon : {large[0], large[1], small[0], small[1]})
      if (icon) DestroyIcon(icon);
  }
  EXPECT_EQ(device().gdi().LiveIcons(), before);
}

// A target longer than the caller's buffer is cut to it, never written past it.
TEST_F(ShellPathEdgesTest, AShortcutTargetIsCutToTheCallersBuffer) {
  WCHAR buffer[MAX_PATH + 8];
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  ASSERT_TRUE(SHGetShortcutTarget(u"\\Temp\\long.lnk", buffer, MAX_PATH));
  EXPECT_EQ(std::u16string(buffer), kLong.substr(0, MAX_PATH - 1));
  EXPECT_EQ(buffer[MAX_PATH], u'#');
}

}  // namespace
