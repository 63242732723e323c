// The kept folder listings: every write of the device shows at once in lookups and searches,
// and what the host changed shows after a boot or when a missing name is asked for.
#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "image_files_fixture.h"
#include "kernel/text.h"
#include "storage/filesystem.h"
#include "storage/shortcut.h"
#include <shellapi.h>
#include <windows.h>

namespace {

// Adds two helpers. ImageFolderNames lists image() itself, to show that nothing was made beside
// the root. Search is a variant that also records each entry's size.
class FolderCacheTest : public ImageFilesTest {
 protected:
  std::vector<std::string> ImageFolderNames() const {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(image()))
      names.push_back(item.path().filename().string());
    // Sorted because directory_iterator gives no fixed order.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Name and size of each entry a search gives, in order; empty when it fails.
  std::vector<std::pair<std::u16string, DWORD>> Search(const std::u16string& pattern) {
    std::vector<std::pair<std::u16string, DWORD>> found;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(pattern.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return found;
    do found.emplace_back(data.cFileName, data.nFileSizeLow);
    while (FindNextFileW(search, &data));
    FindClose(search);
    return found;
  }
};

using Listing = std::vector<std::pair<std::u16string, DWORD>>;

// Cases run in order, and each expected listing builds on the one before. Sizes are content
// lengths: for example, Keep.txt holds "keep", which is 4 bytes.
TEST_F(FolderCacheTest, EveryDeviceWriteShowsInTheNextLookupAndSearch) {
  ASSERT_TRUE(device().files().WriteFile(u"\\Temp\\Old.txt", "old"));
  ASSERT_TRUE(device().files().WriteFile(u"\\Temp\\Keep.txt", "keep"));
  struct Case {
    const char* what;
    std::function<bool()> write;
    const char16_t* looked_up;
    DWORD attributes;  // of looked_up after the write
    Listing temp;      // \Temp\*.* after the write
  };
  // The shortcut's expected size is taken from FormatShortcut, so these cases follow whatever that
  // format produces.
  const std::string shortcut = storage::FormatShortcut(u"\\Windows\\calc.exe");
  const Case cases[] = {
      {"make a file",
       [&] { return device().files().WriteFile(u"\\Temp\\New.txt", "new"); },
       u"\\temp\\new.txt",
       FILE_ATTRIBUTE_ARCHIVE,
       {{u"Keep.txt", 4}, {u"New.txt", 3}, {u"Old.txt", 3}}},
      {"rewrite a file in another case",
       [&] { return device().files().WriteFile(u"\\TEMP\\OLD.TXT", "longer"); },
       u"\\Temp\\Old.txt",
       FILE_ATTRIBUTE_ARCHIVE,
       {{u"Keep.txt", 4}, {u"New.txt", 3}, {u"Old.txt", 6}}},
      {"delete a file",
       [] { return DeleteFileW(u"\\temp\\old.TXT") != FALSE; },
       u"\\Temp\\Old.txt",
       INVALID_FILE_ATTRIBUTES,
       {{u"Keep.txt", 4}, {u"New.txt", 3}}},
      {"make a shortcut",
       [] {
         WCHAR name[] = u"\\Temp\\Calc.lnk";
         WCHAR target[] = u"\\Windows\\calc.exe";
         return SHCreateShortcut(name, target) != FALSE;
       },
       u"\\TEMP\\CALC.LNK",
       FILE_ATTRIBUTE_ARCHIVE,
       {{u"Calc.lnk", static_cast<DWORD>(shortcut.size())}, {u"Keep.txt", 4}, {u"New.txt", 3}}},
      {"make a folder",
       [] { return CreateDirectoryW(u"\\temp\\Sub", nullptr) != FALSE; },
       u"\\Temp\\sub",
       FILE_ATTRIBUTE_DIRECTORY,
       {{u"Calc.lnk", static_cast<DWORD>(shortcut.size())},
        {u"Keep.txt", 4},
        {u"New.txt", 3},
        {u"Sub", 0}}},
      {"make a file in the new folder",
       [&] { return device().files().WriteFile(u"\\Temp\\Sub\\Inner.txt", "in"); },
       u"\\temp\\sub\\INNER.txt",
       FILE_ATTRIBUTE_ARCHIVE,
       {{u"Calc.lnk", static_cast<DWORD>(shortcut.size())},
        {u"Keep.txt", 4},
        {u"New.txt", 3},
        {u"Sub", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Look first, so that the folders are kept before the write.
    Search(u"\\Temp\\*.*");
    Search(u"\\Temp\\Sub\\*.*");
    // Looking the name up before the write also records it as missing when the write creates it.
    GetFileAttributesW(c.looked_up);
    ASSERT_TRUE(c.write());
    EXPECT_EQ(c.attributes, GetFileAttributesW(c.looked_up));
    EXPECT_EQ(c.temp, Search(u"\\Temp\\*.*"));
  }
  // The file made inside the new folder shows in that folder's listing with the 2 bytes of "in".
  EXPECT_EQ((Listing{{u"Inner.txt", 2}}), Search(u"\\temp\\SUB\\*.*"));
}

TEST_F(FolderCacheTest, WhatTheHostChangedBeforeABootShows) {
  MakeHostFile("Temp/Size.txt", "one");
  ASSERT_EQ((Listing{{u"Size.txt", 3}}), Search(u"\\Temp\\*.*"));
  MakeHostFile("Temp/Added.txt", "added");
  MakeHostFile("Temp/Size.txt", "three");
  std::filesystem::remove(Host("Windows/calc.exe"));
  // This lookup reads \Windows before calc.exe's removal is seen, so its absence afterward shows
  // that the boot read the folder again.
  ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(u"\\Windows\\notes.exe"));
  Boot();
  EXPECT_EQ((Listing{{u"Added.txt", 5}, {u"Size.txt", 5}}), Search(u"\\Temp\\*.*"));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(u"\\Windows\\calc.exe"));

  MakeHostFile("Temp/Reset.txt", "r");
  device().SoftReset();
  // After the soft reset the listing holds Added.txt, Reset.txt and Size.txt.
  EXPECT_EQ(3u, Search(u"\\Temp\\*.*").size()) << "a soft reset boots too";
}

// A name that was missing when first looked up is found once the host has made it. The same holds
// for a folder being written into.
TEST_F(FolderCacheTest, ANameMadeOnTheHostIsFoundWhenAskedFor) {
  ASSERT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(u"\\Temp\\Late.txt"));
  MakeHostFile("Temp/Late.txt");
  std::filesystem::create_directory(Host("Temp/Later"));
  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE), GetFileAttributesW(u"\\TEMP\\late.TXT"));
  EXPECT_TRUE(device().files().WriteFile(u"\\temp\\later\\x.txt", "x"));
  EXPECT_TRUE(std::filesystem::exists(Host("Temp/Later/x.txt")));
}

// Byte order puts "DUP.txt" before "dup.txt", because 'D' sorts before 'd'. So Dup.TXT, which has
// no exact match, reads "upper".
TEST_F(FolderCacheTest, NamesDifferingOnlyInCaseOnTheHostPreferTheExactSpelling) {
  MakeHostFile("Temp/dup.txt", "lower");
  MakeHostFile("Temp/DUP.txt", "upper");
  const struct {
    const char16_t* path;
    const char* content;
  } cases[] = {
      {u"\\Temp\\dup.txt", "lower"},
      {u"\\Temp\\DUP.txt", "upper"},
      {u"\\Temp\\Dup.TXT", "upper"},  // no exact spelling: the first host name in order
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(kernel::Utf8(c.path));
    EXPECT_EQ(std::optional<std::string>(c.content), device().files().ReadFile(c.path));
  }
}

// Each path goes through a lookup, a folder creation and two whole-file writes. Results are
// ignored, and only the host is checked afterward.
TEST_F(FolderCacheTest, NoPathLeavesTheImageFolder) {
  const std::u16string overlong(300, u'a');
  // A 250-character folder name followed by the 300-character name.
  const std::u16string deep = u"\\Temp\\" + std::u16string(250, u'b') + u"\\" + overlong;
  const std::u16string cases[] = {
      u"\\..\\outside",
      u"\\Temp\\..\\..\\outside",
      u"C:\\outside",
      u"\\\\server\\share",
      u"\\Temp\\" + overlong,
      deep,
      u"..",
      u"\\Temp\\a\\..",
  };
  const std::vector<std::string> before = ImageFolderNames();
  for (const std::u16string& path : cases) {
    SCOPED_TRACE(kernel::Utf8(path));
    GetFileAttributesW(path.c_str());
    CreateDirectoryW(path.c_str(), nullptr);
    device().files().WriteFile(path + u"\\file", "x");
    device().files().WriteFile(path, "x");
  }
  // The image folder's top level must be unchanged, and nothing named outside may appear beside
  // it.
  EXPECT_EQ(before, ImageFolderNames());
  EXPECT_FALSE(std::filesystem::exists(image().parent_path() / "outside"));
}

}  // namespace
