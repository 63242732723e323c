// File icons (ExtractIconExW, SHGetFileInfo), ShellExecuteEx and the special folders.
#include <shellapi.h>

#include "gdi/gdi.h"
#include "kernel/program.h"
#include "kernel/text.h"
#include "launch/program_path.h"
#include "shell_fixture.h"
#include "storage/filesystem.h"

namespace {

using shelltest::ShellTest;

// Before each test, two program files, a shortcut to one of them and two documents are written.
// The helpers count live icons and sample an icon's pixels.
class FilesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    kernel::ProgramDescription with_icon;
    with_icon.windows.push_back({u"Maps", u"Maps_Main", true});
    // The icon colour is given as one number whose bytes, high to low, are red, green and blue.
    // The pixel checks expect RGB(0xC0, 0x30, 0x30) from 0xC03030.
    with_icon.icon = kernel::IconSpec{0xC03030, u"M"};
    ASSERT_TRUE(device().files().WriteFile(u"\\Windows\\maps.exe",
                                           kernel::FormatProgramDescription(with_icon)));
    // This description has a window but no icon, so every icon query on plain.exe must come back
    // empty.
    kernel::ProgramDescription without_icon;
    without_icon.windows.push_back({u"Plain", u"Plain_Main", true});
    ASSERT_TRUE(device().files().WriteFile(u"\\Windows\\plain.exe",
                                           kernel::FormatProgramDescription(without_icon)));
    // SHCreateShortcut's parameters are non-const pointers, so the paths are passed as writable
    // arrays.
    WCHAR shortcut[] = u"\\Windows\\Maps.lnk";
    // The target quotes the program path and adds -north. Opening the shortcut later must pass
    // that argument to maps.exe.
    WCHAR target[] = u"\"\\Windows\\maps.exe\" -north";
    ASSERT_TRUE(SHCreateShortcut(shortcut, target));
    ASSERT_TRUE(device().files().WriteFile(u"\\My Documents\\readme.txt", "hello"));
    // The .xyz extension has no program to open it, which the ShellExecute failure test relies on.
    ASSERT_TRUE(device().files().WriteFile(u"\\My Documents\\data.xyz", "?"));
  }
  // Tests compare this count with one taken at their start, to show that every icon handle they
  // got was destroyed.
  size_t LiveIcons() { return device().gdi().LiveIcons(); }

  // The colour an icon shows at a point when drawn at its size on white.
  COLORREF PixelOf(HICON icon, int size, int x, int y) {
    // The icon is drawn into a memory bitmap compatible with the screen, which is filled white
    // first. Parts the icon leaves clear therefore read RGB(255, 255, 255).
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
    ReleaseDC(nullptr, screen);
    // The DC's original bitmap is kept so it can be selected back before the new bitmap is
    // deleted, since GDI does not delete a bitmap while it is selected into a DC.
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, size, size};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    COLORREF colour = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return colour;
  }
};

TEST_F(FilesTest, ExtractIconGivesAProgramsIconsInTwoSizes) {
  size_t before = LiveIcons();
  HICON large = nullptr, small = nullptr;
  // Index 0 with a count of 1 returns the number extracted, 1, and creates one large and one small
  // handle, so the live count rises by two.
  EXPECT_EQ(ExtractIconExW(u"\\Windows\\maps.exe", 0, &large, &small, 1), 1u);
  ASSERT_NE(large, nullptr);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(LiveIcons(), before + 2);
  // A rounded square of the program's colour: the corner stays clear, the edge is the colour.
  EXPECT_EQ(PixelOf(large, 32, 0, 0), RGB(255, 255, 255));
  // Point (2, 16) lies on the left edge, halfway down the 32-pixel icon. Point (1, 8) plays the
  // same part on the 16-pixel icon.
  EXPECT_EQ(PixelOf(large, 32, 2, 16), RGB(0xC0, 0x30, 0x30));
  EXPECT_EQ(PixelOf(small, 16, 1, 8), RGB(0xC0, 0x30, 0x30));
  DestroyIcon(large);
  DestroyIcon(small);
  EXPECT_EQ(LiveIcons(), before);
  // An index of -1 with no output pointers returns how many icons the file holds: one for
  // maps.exe.
  EXPECT_EQ(ExtractIconExW(u"\\Windows\\maps.exe", -1, nullptr, nullptr, 0), 1u);
}

TEST_F(FilesTest, FilesWithoutAnIconGiveNoneAndLeakNothing) {
  size_t before = LiveIcons();
  const char16_t* files[] = {u"\\Windows\\plain.exe", u"\\Windows\\missing.exe",
                             u"\\My Documents\\readme.txt", u"\\Windows\\Maps.lnk"};
  for (const char16_t* file : files) {
    SCOPED_TRACE(kernel::Utf8(file));
    // Both outputs start non-null, which shows that a failed call writes nullptr into them rather
    // than leaving them as they were.
    HICON large = reinterpret_cast<HICON>(uintptr_t{2}), small = large;
    EXPECT_EQ(ExtractIconExW(file, 0, &large, &small, 1), 0u);
    EXPECT_EQ(large, nullptr);
    EXPECT_EQ(small, nullptr);
  }
  HICON large = nullptr;
  // Index 3 is past maps.exe's only icon, so nothing is extracted and no handle leaks.
  EXPECT_EQ(ExtractIconExW(u"\\Windows\\maps.exe", 3, &large, nullptr, 1), 0u);
  EXPECT_EQ(LiveIcons(), before);
}

TEST_F(FilesTest, FileInfoIconsFollowShortcutsAndKnowFolders) {
  size_t before = LiveIcons();
  const struct {
    const char16_t* path;
    bool has_icon;
  } cases[] = {
      {u"\\Windows\\maps.exe", true},
      {u"\\Windows\\Maps.lnk", true},
      {u"\\My Documents", true},
      {u"\\My Documents\\readme.txt", false},
      {u"\\Windows\\nothing-here.exe", false},
      {u"\\Windows\\plain.exe", false},
  };
  for (const auto& c : cases) {
    // SHGFI_LARGEICON is zero, which is why the trace label treats any nonzero size as small.
    for (UINT size : {UINT{SHGFI_LARGEICON}, UINT{SHGFI_SMALLICON}}) {
      SCOPED_TRACE(kernel::Utf8(c.path) + (size ? " small" : " large"));
      SHFILEINFO info{};
      // A nonzero result and a non-null hIcon go together. The folder gets an icon although it is
      // not a file; the document and the icon-less program get none.
      DWORD_PTR result =
          SHGetFileInfo(c.path, FILE_ATTRIBUTE_NORMAL, &info, sizeof(info), SHGFI_ICON | size);
      EXPECT_EQ(result != 0, c.has_icon);
      EXPECT_EQ(info.hIcon != nullptr, c.has_icon);
      // Each handle that comes back is destroyed so the live count can return to its start.
      if (info.hIcon) DestroyIcon(info.hIcon);
    }
  }
  SHFILEINFO info{};
  ASSERT_TRUE(SHGetFileInfo(u"\\Windows\\Maps.lnk", 0, &info, sizeof(info), SHGFI_ICON));
  EXPECT_EQ(PixelOf(info.hIcon, 32, 2, 16), RGB(0xC0, 0x30, 0x30));  // the target's icon
  DestroyIcon(info.hIcon);
  // A size one byte short of SHFILEINFO makes the call fail with 0.
  EXPECT_EQ(SHGetFileInfo(u"\\Windows\\maps.exe", 0, &info, sizeof(info) - 1, SHGFI_ICON), 0u);
  EXPECT_EQ(LiveIcons(), before);
}

TEST_F(FilesTest, IconsFollowRewrittenFilesAndEachCallGetsItsOwnHandle) {
  size_t before = LiveIcons();
  SHFILEINFO first{}, second{};
  ASSERT_TRUE(SHGetFileInfo(u"\\Windows\\Maps.lnk", 0, &first, sizeof(first), SHGFI_ICON));
  ASSERT_TRUE(SHGetFileInfo(u"\\Windows\\Maps.lnk", 0, &second, sizeof(second), SHGFI_ICON));
  // Two lookups of the same file give distinct handles. Destroying the first leaves the second
  // still drawing in the program's colour.
  EXPECT_NE(first.hIcon, second.hIcon);
  DestroyIcon(first.hIcon);
  EXPECT_EQ(PixelOf(second.hIcon, 32, 2, 16), RGB(0xC0, 0x30, 0x30)) << "the other still draws";
  DestroyIcon(second.hIcon);
  EXPECT_EQ(LiveIcons(), before);

  // The same length of file, another colour: only the write tells them apart.
  kernel::ProgramDescription blue;
  blue.windows.push_back({u"Maps", u"Maps_Main", true});
  blue.icon = kernel::IconSpec{0x3030C0, u"M"};
  // The path is written in upper case yet names maps.exe. The lookups through the lower-case path
  // must show the new blue, both through the shortcut and directly.
  ASSERT_TRUE(
      device().files().WriteFile(u"\\WINDOWS\\MAPS.EXE", kernel::FormatProgramDescription(blue)));
  SHFILEINFO info{};
  ASSERT_TRUE(SHGetFileInfo(u"\\Windows\\Maps.lnk", 0, &info, sizeof(info), SHGFI_ICON));
  EXPECT_EQ(PixelOf(info.hIcon, 32, 2, 16), RGB(0x30, 0x30, 0xC0));
  DestroyIcon(info.hIcon);
  HICON large = nullptr;
  ASSERT_EQ(ExtractIconExW(u"\\Windows\\maps.exe", 0, &large, nullptr, 1), 1u);
  EXPECT_EQ(PixelOf(large, 32, 2, 16), RGB(0x30, 0x30, 0xC0));
  DestroyIcon(large);

  ASSERT_TRUE(DeleteFileW(u"\\Windows\\Maps.lnk"));
  WCHAR shortcut[] = u"\\Windows\\Maps.lnk";
  WCHAR plain[] = u"\\Windows\\plain.exe";
  // The shortcut keeps its name but now leads to plain.exe. The same lookup must therefore fail,
  // rather than give maps.exe's icon.
  ASSERT_TRUE(SHCreateShortcut(shortcut, plain));
  EXPECT_EQ(SHGetFileInfo(u"\\Windows\\Maps.lnk", 0, &info, sizeof(info), SHGFI_ICON), 0u)
      << "the new shortcut leads to a program without an icon";
  EXPECT_EQ(LiveIcons(), before);
}

TEST_F(FilesTest, ShortcutTargetsSplitIntoProgramAndArguments) {
  const struct {
    const char16_t* target;
    const char16_t* path;
    const char16_t* arguments;
  } cases[] = {
      {u"\"\\Windows\\calc.exe\"", u"\\Windows\\calc.exe", u""},
      {u"\"\\Program Files\\Velloran\\Velloran.exe\" S", u"\\Program Files\\Velloran\\Velloran.exe",
       u"S"},
      {u"\\Windows\\pword.exe \\My Documents\\a.psw", u"\\Windows\\pword.exe",
       u"\\My Documents\\a.psw"},
      {u"\\Windows\\PWORD.EXE", u"\\Windows\\PWORD.EXE", u""},
      {u":MSIM", u":MSIM", u""},
      {u"\"\\My Documents\\a b.txt\" x", u"\\My Documents\\a b.txt", u"x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(kernel::Utf8(c.target));
    launch::ProgramCommand command = launch::SplitProgramCommand(c.target);
    EXPECT_EQ(command.path, c.path);
    EXPECT_EQ(command.arguments, c.arguments);
  }
}

// Programs start with the given parameters and shortcuts with their stored arguments. A document
// opens in pword.exe with its path as the command line, a folder opens in fexplore.exe, and a bare
// program name is found under \Windows.
TEST_F(FilesTest, ShellExecuteOpensProgramsShortcutsFoldersAndDocuments) {
  const struct {
    const char16_t* file;
    const char16_t* parameters;
    const char16_t* started;
    const char16_t* command_line;
  } cases[] = {
      {u"\\Windows\\maps.exe", u"-south", u"\\Windows\\maps.exe", u"-south"},
      {u"\\Windows\\Maps.lnk", nullptr, u"\\Windows\\maps.exe", u"-north"},
      {u"\\My Documents\\readme.txt", nullptr, u"\\Windows\\pword.exe",
       u"\\My Documents\\readme.txt"},
      {u"\\My Documents", nullptr, u"\\Windows\\fexplore.exe", u"\\My Documents"},
      {u"iexplore.exe", nullptr, u"\\Windows\\iexplore.exe", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(kernel::Utf8(c.file));
    SHELLEXECUTEINFO info{};
    info.cbSize = sizeof(info);
    // SEE_MASK_NOCLOSEPROCESS makes ShellExecuteEx return hProcess. The handle is looked up in the
    // kernel's table to prove the process exists, then closed.
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = u"open";
    info.lpFile = c.file;
    info.lpParameters = c.parameters;
    ASSERT_TRUE(ShellExecuteEx(&info));
    // The last start record is the process this call started.
    const kernel::StartRecord& started = kernel().start_history().back();
    EXPECT_EQ(started.path, c.started);
    EXPECT_EQ(started.command_line, c.command_line);
    auto* process = kernel().handles().Get<kernel::ProcessHandle>(kernel::ToValue(info.hProcess));
    ASSERT_NE(process, nullptr);
    EXPECT_NE(kernel().FindProcess(process->pid), nullptr);
    CloseHandle(info.hProcess);
  }
}

TEST_F(FilesTest, ShellExecuteFailures) {
  const struct {
    const char16_t* file;
    DWORD error;
  } cases[] = {
      {u"\\Windows\\gone.exe", ERROR_FILE_NOT_FOUND},
      {u"\\My Documents\\data.xyz", ERROR_NO_ASSOCIATION},
  };
  size_t started = kernel().start_history().size();
  for (const auto& c : cases) {
    SCOPED_TRACE(kernel::Utf8(c.file));
    SHELLEXECUTEINFO info{};
    info.cbSize = sizeof(info);
    info.lpFile = c.file;
    EXPECT_FALSE(ShellExecuteEx(&info));
    EXPECT_EQ(GetLastError(), c.error);
    // As with ShellExecute, an hInstApp of 32 or below signals failure.
    EXPECT_LE(reinterpret_cast<uintptr_t>(info.hInstApp), 32u);
  }
  SHELLEXECUTEINFO small{};
  // A cbSize of 8 is smaller than the structure, so the call is refused even though maps.exe
  // exists.
  small.cbSize = 8;
  small.lpFile = u"\\Windows\\maps.exe";
  EXPECT_FALSE(ShellExecuteEx(&small));
  EXPECT_FALSE(ShellExecuteEx(nullptr));
  // An unchanged start history shows that none of the failed calls started a process.
  EXPECT_EQ(kernel().start_history().size(), started);
}

TEST_F(FilesTest, SpecialFolders) {
  const struct {
    int id;
    const char16_t* path;
  } cases[] = {
      {CSIDL_STARTMENU, u"\\Windows\\Start Menu"},
      {CSIDL_PROGRAMS, u"\\Windows\\Start Menu\\Programs"},
      {CSIDL_STARTUP, u"\\Windows\\StartUp"},
      {CSIDL_PERSONAL, u"\\My Documents"},
      {CSIDL_WINDOWS, u"\\Windows"},
      {CSIDL_PROGRAM_FILES, u"\\Program Files"},
      {CSIDL_FONTS, u"\\Windows\\Fonts"},
      {CSIDL_DESKTOPDIRECTORY, u"\\Windows\\Desktop"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    WCHAR path[MAX_PATH] = {};
    ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, c.id, FALSE));
    EXPECT_EQ(std::u16string(path), c.path);
  }
  WCHAR path[MAX_PATH] = {};
  // An id missing from the folder table fails, and so does a null buffer.
  EXPECT_FALSE(SHGetSpecialFolderPath(nullptr, path, 0x7777, FALSE));
  EXPECT_FALSE(SHGetSpecialFolderPath(nullptr, nullptr, CSIDL_WINDOWS, FALSE));
  // Fonts does not exist at first. Passing TRUE to create it makes the call leave a directory
  // there.
  ASSERT_EQ(GetFileAttributesW(u"\\Windows\\Fonts"), INVALID_FILE_ATTRIBUTES);
  ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, CSIDL_FONTS, TRUE));
  EXPECT_TRUE(GetFileAttributesW(u"\\Windows\\Fonts") & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_NE(GetFileAttributesW(u"\\Windows\\Fonts"), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
