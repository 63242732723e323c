// Device paths at the edges: "." and "..", drive letters, network names, embedded NULs and
// paths of MAX_PATH units or more reach only the image's root or fail with the device's error;
// host links inside the image never lead out of it, even when the host swaps a listed folder for
// one.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "image_files_fixture.h"
#include "kernel/text.h"
#include "storage/filesystem.h"
#include <shellapi.h>
#include <windows.h>

namespace {

namespace fs = std::filesystem;

// A folder beside the image folder holding a canary file that no device call may touch.
class PathEdgesTest : public ImageFilesTest {
 protected:
  void SetUp() override {
    ImageFilesTest::SetUp();
    outside_ = image().parent_path() / (image().filename().string() + "-outside");
    fs::create_directories(outside_);
    std::ofstream(outside_ / "canary.txt", std::ios::binary) << "canary";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(outside_, ec);
    ImageFilesTest::TearDown();
  }
  void ExpectCanaryUntouched() const {
    std::ifstream in(outside_ / "canary.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "canary");
    EXPECT_EQ(std::distance(fs::directory_iterator(outside_), fs::directory_iterator()), 1);
  }
  fs::path outside_;
};

LPWSTR W(const char16_t* text) {
  return const_cast<LPWSTR>(text);
}

// A name of n units that the device can hold in \Temp.
std::u16string NameOf(size_t n) {
  return std::u16string(n, u'n');
}

struct PathCase {
  std::u16string path;
  DWORD attributes;  // INVALID_FILE_ATTRIBUTES: fails with error
  DWORD error;
};

TEST_F(PathEdgesTest, PathsResolveInsideTheImageOrFailWithTheDevicesError) {
  MakeHostFile("My Documents/a.txt");
  MakeHostFile("Temp/" + std::string(253, 'n'));  // "\Temp\" and the name: 259 units
  MakeHostFile("Temp/" + std::string(254, 'n'));  // 260 units: too long to name
  const DWORD file = FILE_ATTRIBUTE_ARCHIVE, folder = FILE_ATTRIBUTE_DIRECTORY;
  const PathCase cases[] = {
      {u"\\Windows\\..\\My Documents\\a.txt", file, 0},
      {u"\\..\\..\\My Documents\\.\\a.txt", file, 0},
      {u"..\\Windows\\..\\..\\My Documents/a.txt", file, 0},
      {u"\\..", folder, 0},
      {u"\\Windows\\calc.exe\\..", folder, 0},
      {u"\\My Documents\\a.txt\\..\\..\\..\\registry.reg", INVALID_FILE_ATTRIBUTES,
       ERROR_FILE_NOT_FOUND},
      {u"C:\\Windows\\calc.exe", INVALID_FILE_ATTRIBUTES, ERROR_INVALID_NAME},
      {u"c:", INVALID_FILE_ATTRIBUTES, ERROR_INVALID_NAME},
      {u"\\\\server\\share\\Windows", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
      {u"//Windows/calc.exe", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
      {u"\\Temp\\" + NameOf(253), file, 0},
      {u"\\Temp\\" + NameOf(254), INVALID_FILE_ATTRIBUTES, ERROR_FILENAME_EXCED_RANGE},
      {u"\\Windows\\" + NameOf(300), INVALID_FILE_ATTRIBUTES, ERROR_FILENAME_EXCED_RANGE},
      {u"\\Windows\\..\\..\\" + std::u16string(300, u'.'), INVALID_FILE_ATTRIBUTES,
       ERROR_FILENAME_EXCED_RANGE},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(kernel::Utf8(c.path.substr(0, 60)));
    SetLastError(0);
    EXPECT_EQ(GetFileAttributesW(c.path.c_str()), c.attributes);
    if (c.error) {
      EXPECT_EQ(GetLastError(), c.error);
    }
  }
}

// Each entry that takes a path fails on one that can name nothing with the same error, and
// changes nothing inside the image or beside it.
TEST_F(PathEdgesTest, EveryFileEntryRefusesPathsThatNameNothing) {
  const std::pair<std::u16string, DWORD> cases[] = {
      {u"C:\\Temp\\x", ERROR_INVALID_NAME},
      {u"\\\\server\\share\\x", ERROR_PATH_NOT_FOUND},
      {u"\\Temp\\" + NameOf(260), ERROR_FILENAME_EXCED_RANGE},
  };
  using Entry = std::function<bool(LPWSTR)>;
  const std::pair<const char*, Entry> entries[] = {
      {"GetFileAttributesW",
       [](LPWSTR p) { return GetFileAttributesW(p) != INVALID_FILE_ATTRIBUTES; }},
      {"DeleteFileW", [](LPWSTR p) { return DeleteFileW(p) != FALSE; }},
      {"CreateDirectoryW", [](LPWSTR p) { return CreateDirectoryW(p, nullptr) != FALSE; }},
      {"SHCreateShortcut", [](LPWSTR p) { return SHCreateShortcut(p, W(u"\\x.exe")) != FALSE; }},
      {"SHGetShortcutTarget",
       [](LPWSTR p) {
         WCHAR target[MAX_PATH];
         return SHGetShortcutTarget(p, target, MAX_PATH) != FALSE;
       }},
  };
  for (const auto& [path, error] : cases) {
    for (const auto& [name, call] : entries) {
      SCOPED_TRACE(std::string(name) + " " + kernel::Utf8(path.substr(0, 40)));
      std::u16string buffer = path;
      SetLastError(0);
      EXPECT_FALSE(call(buffer.data()));
      EXPECT_EQ(GetLastError(), error);
    }
    SCOPED_TRACE("FindFirstFileW");
    WIN32_FIND_DATAW data;
    std::u16string pattern = path + u"\\*.*";
    EXPECT_EQ(FindFirstFileW(pattern.c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), error);
  }
  EXPECT_TRUE(fs::is_empty(Host("Temp")));
  ExpectCanaryUntouched();
}

// A wide string ends at its first NUL, in an API call's buffer as in a length-counted path.
TEST_F(PathEdgesTest, APathEndsAtItsFirstNul) {
  WCHAR fixed[MAX_PATH] = u"\\Temp\\kept.txt\0\\..\\..\\registry.reg";
  ASSERT_TRUE(device().files().WriteFile(std::u16string(fixed, MAX_PATH), "kept"));
  EXPECT_EQ(device().files().ReadFile(u"\\Temp\\kept.txt"), std::optional<std::string>("kept"));
  EXPECT_NE(GetFileAttributesW(fixed), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(DeleteFileW(fixed));
  EXPECT_TRUE(fs::is_empty(Host("Temp")));
  const std::u16string counted(u"\\Windows\\calc.exe\0.txt", 22);
  EXPECT_EQ(device().files().ReadFile(counted), device().files().ReadFile(u"\\Windows\\calc.exe"));
}

// The rule: below the image's root only plain files and folders are part of the device; a
// host link is neither listed, followed, written through nor removed, and a folder the host
// swaps for a link after the device listed it leads nowhere.
TEST_F(PathEdgesTest, HostLinksNeverLeadOutOfTheImage) {
  fs::create_directories(Host("Temp/Sub"));
  MakeHostFile("Temp/Sub/inside.txt", "inside");
  ASSERT_EQ(device().files().ReadFile(u"\\Temp\\Sub\\inside.txt"),
            std::optional<std::string>("inside"));
  fs::remove_all(Host("Temp/Sub"));
  fs::create_directory_symlink(outside_, Host("Temp/Sub"));
  fs::create_symlink(outside_ / "canary.txt", Host("Temp/canary.txt"));

  for (const char16_t* path :
       {u"\\Temp\\Sub\\inside.txt", u"\\Temp\\Sub\\canary.txt", u"\\Temp\\canary.txt"}) {
    SCOPED_TRACE(kernel::Utf8(path));
    EXPECT_FALSE(device().files().ReadFile(path));
    EXPECT_FALSE(device().files().WriteFile(path, "written"));
    DeleteFileW(path);
    WCHAR target[MAX_PATH];
    EXPECT_FALSE(SHGetShortcutTarget(path, target, MAX_PATH));
  }
  CreateDirectoryW(u"\\Temp\\Sub\\made", nullptr);
  SHCreateShortcut(W(u"\\Temp\\Sub\\made.lnk"), W(u"\\x.exe"));
  device().files().WriteFile(u"\\Temp\\Sub\\new.txt", "x");
  WIN32_FIND_DATAW data;
  HANDLE search = FindFirstFileW(u"\\Temp\\Sub\\*.*", &data);
  if (search != INVALID_HANDLE_VALUE) {
    EXPECT_NE(std::u16string(data.cFileName), u"canary.txt");
    FindClose(search);
  }
  ExpectCanaryUntouched();
}

}  // namespace
