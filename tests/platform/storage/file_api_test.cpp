/*
 * Checks the device's file calls against an image folder that the fixture lays out on the host:
 * attributes of paths, searches, deleting files, making folders, and whole-file access through
 * device().files(). Each test first shapes the host side with MakeHostFile, Host and
 * std::filesystem, then drives the device calls, and often checks the host again afterward to see
 * what those calls changed. Search runs a whole search into an ordered name list so tests can
 * compare listings directly. Table-driven tests clear the last error before each call, so an
 * expected code can only have been set by that call.
 */
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "image_files_fixture.h"
#include "storage/filesystem.h"
#include <shellapi.h>
#include <windows.h>

namespace {

// Adds one helper to the image fixture. Search runs a complete FindFirstFileW/FindNextFileW loop
// and also checks that the loop ended cleanly.
class FileApiTest : public ImageFilesTest {
 protected:
  // The names a search gives, in order; empty when it fails.
  std::vector<std::u16string> Search(const char16_t* pattern) {
    std::vector<std::u16string> names;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(pattern, &data);
    // A failed first call gives an empty list, so callers cannot tell a failure from no matches.
    // SearchFailuresSayWhy checks the error codes separately.
    if (search == INVALID_HANDLE_VALUE) return names;
    // This is a do-while loop because FindFirstFileW has already filled data with the first match.
    do names.push_back(data.cFileName);
    while (FindNextFileW(search, &data));
    // The loop must stop because the entries ran out, not because of some other error. Any other
    // last error fails the test.
    EXPECT_EQ(static_cast<DWORD>(ERROR_NO_MORE_FILES), GetLastError());
    EXPECT_TRUE(FindClose(search));
    return names;
  }
};

// Paths match without regard to case, accept / as a separator and ignore a trailing backslash. A
// .. never climbs above the root: \.. is the root itself. So \..\registry.reg looks for that name
// inside the root, and the registry.reg kept in image() beside the root stays out of reach.
TEST_F(FileApiTest, AttributesOfFilesFoldersAndMissingPaths) {
  MakeHostFile("Windows/readonly.txt");
  // A host file the owner may only read is reported with FILE_ATTRIBUTE_READONLY added to ARCHIVE.
  std::filesystem::permissions(Host("Windows/readonly.txt"), std::filesystem::perms::owner_read);
  struct Case {
    const char16_t* path;
    DWORD attributes;
    DWORD error;
  };
  const Case cases[] = {
      {u"", FILE_ATTRIBUTE_DIRECTORY, 0},
      {u"\\", FILE_ATTRIBUTE_DIRECTORY, 0},
      {u"\\Windows", FILE_ATTRIBUTE_DIRECTORY, 0},
      {u"\\windows\\start menu\\", FILE_ATTRIBUTE_DIRECTORY, 0},
      {u"\\WINDOWS\\CALC.EXE", FILE_ATTRIBUTE_ARCHIVE, 0},
      {u"Windows/calc.exe", FILE_ATTRIBUTE_ARCHIVE, 0},
      {u"\\Windows\\readonly.txt", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY, 0},
      {u"\\Windows\\missing.exe", INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
      {u"\\Missing\\calc.exe", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
      {u"\\Windows\\calc.exe\\below", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
      {u"\\..", FILE_ATTRIBUTE_DIRECTORY, 0},
      {u"\\..\\registry.reg", INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
      {u"\\Windows\\..\\..\\registry.reg", INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
      {u"\\Windows\\..\\Windows\\calc.exe", FILE_ATTRIBUTE_ARCHIVE, 0},
      {u"\\Windows\\cal?.exe", INVALID_FILE_ATTRIBUTES, ERROR_INVALID_NAME},  // no file has it
  };
  for (const Case& c : cases) {
    // SCOPED_TRACE needs a narrow string. Each char16_t is copied into a char, which is enough for
    // these ASCII paths.
    SCOPED_TRACE(std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path)));
    SetLastError(0);
    EXPECT_EQ(c.attributes, GetFileAttributesW(c.path));
    // Successful cases leave the error unchecked, because only failures promise a code.
    if (c.error) {
      EXPECT_EQ(c.error, GetLastError());
    }
  }
}

// Host symlinks are invisible to the device. One points at the image folder and one at
// registry.reg outside the root. Their attributes read as missing, changes through them are
// refused, reads fail, and searches never list them.
TEST_F(FileApiTest, HostLinksLeadNowhere) {
  std::filesystem::create_directory_symlink(image(), Host("escape"));
  std::filesystem::create_symlink(image() / "registry.reg", Host("Windows/reg.lnk"));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(u"\\escape"));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(u"\\escape\\registry.reg"));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(u"\\Windows\\reg.lnk"));
  EXPECT_FALSE(DeleteFileW(u"\\Windows\\reg.lnk"));
  EXPECT_FALSE(CreateDirectoryW(u"\\escape", nullptr));
  EXPECT_FALSE(
      SHCreateShortcut(const_cast<LPWSTR>(u"\\Windows\\reg.lnk"), const_cast<LPWSTR>(u"x")));
  EXPECT_FALSE(device().files().WriteFile(u"\\Windows\\reg.lnk", "overwritten"));
  EXPECT_FALSE(device().files().ReadFile(u"\\escape\\registry.reg"));
  // The link's target still exists, so neither DeleteFileW nor the shortcut or WriteFile calls
  // went through the link.
  EXPECT_TRUE(std::filesystem::exists(image() / "registry.reg"));
  for (const std::u16string& name : Search(u"\\*.*")) EXPECT_NE(u"escape", name);
  for (const std::u16string& name : Search(u"\\Windows\\*.lnk")) EXPECT_NE(u"reg.lnk", name);
}

// Names sort without regard to case, and the . and .. entries are never listed. For example, "B
// folder" comes before "b.txt" because a space sorts before a dot once case is ignored.
TEST_F(FileApiTest, SearchListsMatchesInCaseInsensitiveOrderWithoutDotEntries) {
  EXPECT_EQ((std::vector<std::u16string>{u"Calendar.lnk", u"Contacts.lnk", u"Inbox.lnk",
                                         u"Internet Explorer.lnk", u"Programs", u"Tasks.lnk"}),
            Search(u"\\Windows\\Start Menu\\*.*"));
  MakeHostFile("Temp/b.txt");
  MakeHostFile("Temp/A.txt");
  MakeHostFile("Temp/c");
  std::filesystem::create_directory(Host("Temp/B folder"));
  EXPECT_EQ((std::vector<std::u16string>{u"A.txt", u"B folder", u"b.txt", u"c"}),
            Search(u"\\temp\\*.*"));
  // The *.TXT pattern matches .txt files whatever their case. "c" has no extension, so it is left
  // out.
  EXPECT_EQ((std::vector<std::u16string>{u"A.txt", u"b.txt"}), Search(u"\\Temp\\*.TXT"));
  // A pattern without wildcards finds the one name, returned in its host spelling.
  EXPECT_EQ((std::vector<std::u16string>{u"c"}), Search(u"\\Temp\\C"));
  // A folder's own name as the pattern lists that folder, not its contents.
  EXPECT_EQ((std::vector<std::u16string>{u"Windows"}), Search(u"\\windows"));

  WIN32_FIND_DATAW data;
  HANDLE search = FindFirstFileW(u"\\Windows\\Start Menu\\Programs\\Games\\Sol*", &data);
  ASSERT_NE(INVALID_HANDLE_VALUE, search);
  EXPECT_EQ(std::u16string(u"Solitaire.lnk"), data.cFileName);
  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE), data.dwFileAttributes);
  // The size reported by the search must match the host file's size.
  EXPECT_EQ(std::filesystem::file_size(Host("Windows/Start Menu/Programs/Games/Solitaire.lnk")),
            data.nFileSizeLow);
  FindClose(search);
}

// PATH_NOT_FOUND means the folder part is missing or names a file. FILE_NOT_FOUND means the folder
// exists but nothing in it matches, as for an empty folder or a bare trailing backslash. A '|' in
// the name gives INVALID_NAME.
TEST_F(FileApiTest, SearchFailuresSayWhy) {
  struct Case {
    const char16_t* pattern;
    DWORD error;
  };
  const Case cases[] = {
      {u"\\Missing\\*.*", ERROR_PATH_NOT_FOUND},
      {u"\\Windows\\calc.exe\\*.*", ERROR_PATH_NOT_FOUND},
      {u"\\..\\Missing\\*.*", ERROR_PATH_NOT_FOUND},
      {u"\\Windows\\StartUp\\*.*", ERROR_FILE_NOT_FOUND},  // empty folder
      {u"\\Windows\\*.doc", ERROR_FILE_NOT_FOUND},
      {u"\\Windows\\", ERROR_FILE_NOT_FOUND},
      {u"\\Windows\\a|b", ERROR_INVALID_NAME},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern, c.pattern + std::char_traits<char16_t>::length(c.pattern)));
    WIN32_FIND_DATAW data;
    EXPECT_EQ(INVALID_HANDLE_VALUE, FindFirstFileW(c.pattern, &data));
    EXPECT_EQ(c.error, GetLastError());
  }
}

// A search handle stops working once FindClose has run. FindClose only accepts search handles, so
// a handle of another kind is refused and stays open.
TEST_F(FileApiTest, MisusedSearchHandlesAreRefused) {
  WIN32_FIND_DATAW data;
  HANDLE search = FindFirstFileW(u"\\Windows\\*.exe", &data);
  ASSERT_NE(INVALID_HANDLE_VALUE, search);
  EXPECT_TRUE(FindClose(search));

  SetLastError(0);
  EXPECT_FALSE(FindClose(search)) << "closed twice";
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
  SetLastError(0);
  EXPECT_FALSE(FindNextFileW(search, &data)) << "used after closing";
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
  EXPECT_FALSE(FindNextFileW(INVALID_HANDLE_VALUE, &data));
  EXPECT_FALSE(FindClose(nullptr));

  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS,
            RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"K", 0, nullptr, 0, 0, nullptr, &key, nullptr));
  EXPECT_FALSE(FindClose(reinterpret_cast<HANDLE>(key))) << "a handle of another kind";
  // RegCloseKey still succeeding shows that the earlier FindClose did not close the key.
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(key)) << "and it is left alone";
}

// Cases run in order and depend on one another. For example, "delete it again" and "make it again
// in other case" only fail because an earlier case succeeded.
TEST_F(FileApiTest, DeletingFilesAndMakingFolders) {
  MakeHostFile("Temp/old.txt");
  MakeHostFile("Temp/locked.txt");
  std::filesystem::permissions(Host("Temp/locked.txt"), std::filesystem::perms::owner_read);
  struct Case {
    const char* what;
    std::function<BOOL()> call;
    DWORD error;  // 0: succeeds
  };
  const Case cases[] = {
      {"delete a file whatever its case", [] { return DeleteFileW(u"\\TEMP\\OLD.TXT"); }, 0},
      {"delete it again", [] { return DeleteFileW(u"\\Temp\\old.txt"); }, ERROR_FILE_NOT_FOUND},
      {"delete in a missing folder", [] { return DeleteFileW(u"\\Nope\\old.txt"); },
       ERROR_PATH_NOT_FOUND},
      {"delete a folder", [] { return DeleteFileW(u"\\Temp"); }, ERROR_ACCESS_DENIED},
      {"delete a read-only file", [] { return DeleteFileW(u"\\Temp\\locked.txt"); },
       ERROR_ACCESS_DENIED},
      {"make a folder", [] { return CreateDirectoryW(u"\\Temp\\New", nullptr); }, 0},
      {"make it again in other case", [] { return CreateDirectoryW(u"\\temp\\NEW", nullptr); },
       ERROR_ALREADY_EXISTS},
      {"make the root", [] { return CreateDirectoryW(u"\\", nullptr); }, ERROR_ALREADY_EXISTS},
      {"make below a missing folder", [] { return CreateDirectoryW(u"\\A\\B", nullptr); },
       ERROR_PATH_NOT_FOUND},
      {"make a bad name", [] { return CreateDirectoryW(u"\\Temp\\a:b", nullptr); },
       ERROR_INVALID_NAME},
      {"make a folder named ..", [] { return CreateDirectoryW(u"\\Temp\\..", nullptr); },
       ERROR_ALREADY_EXISTS},  // it names the root
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetLastError(0);
    // Success is compared with error == 0 both ways, so an unexpected success fails the test just
    // as an unexpected failure does.
    EXPECT_EQ(c.error == 0, c.call() != FALSE);
    if (c.error) {
      EXPECT_EQ(c.error, GetLastError());
    }
  }
  EXPECT_TRUE(std::filesystem::is_directory(Host("Temp/New")));
  EXPECT_FALSE(std::filesystem::exists(Host("Temp/old.txt")));
  EXPECT_TRUE(std::filesystem::exists(Host("Temp/locked.txt")));
  // "\Temp\.." names the root, so no folder may appear in image() beside the root.
  EXPECT_FALSE(std::filesystem::exists(image() / "Temp")) << "nothing made beside the root";
}

// Whole-file writes find an existing name whatever its case. The second write replaces the content
// of the same host file, and the listing keeps the spelling the file was created with.
TEST_F(FileApiTest, WholeFileAccessFindsNamesWhateverTheirCase) {
  EXPECT_TRUE(device().files().WriteFile(u"\\Temp\\Note.txt", "first"));
  EXPECT_TRUE(device().files().WriteFile(u"\\TEMP\\NOTE.TXT", "second"));
  EXPECT_EQ(std::optional<std::string>("second"), device().files().ReadFile(u"\\temp\\note.txt"));
  EXPECT_EQ((std::vector<std::u16string>{u"Note.txt"}), Search(u"\\Temp\\*.*"))
      << "one file, first name kept";
  EXPECT_FALSE(device().files().WriteFile(u"\\Missing\\x.txt", "x"));
  // A missing folder, or a path that names a folder, is refused for whole-file writes and reads.
  EXPECT_FALSE(device().files().WriteFile(u"\\Temp", "x"));
  EXPECT_FALSE(device().files().ReadFile(u"\\Temp"));
}

}  // namespace
