// Files and searches: folders, attributes, FindFirstFileW/FindNextFileW and the error codes of
// missing and bad names, in a folder of their own (ApiFilesBase) that the group empties again.
#include <windows.h>

#include "api_checks.h"

namespace {

WCHAR base[MAX_PATH];

// base + "\" + name.
void PathOf(WCHAR* out, const WCHAR* name) {
  WCHAR folder[MAX_PATH];
  ApiJoin(folder, MAX_PATH, base, TEXT("\\"));
  ApiJoin(out, MAX_PATH, folder, name);
}

// A unit for ordering names: letters without case; the "\\" that ends a folder's name first,
// so that "." comes before "..".
WCHAR Folded(WCHAR unit) {
  if (unit == '\\') return 1;
  return unit >= 'A' && unit <= 'Z' ? (WCHAR)(unit - 'A' + 'a') : unit;
}

bool Before(const WCHAR* a, const WCHAR* b) {
  size_t i = 0;
  while (a[i] && Folded(a[i]) == Folded(b[i])) ++i;
  return Folded(a[i]) < Folded(b[i]);
}

// Every name a search finds, in the order of their names whatever order the search gave,
// joined with "|"; a folder's name ends with "\".
void Listing(const WCHAR* pattern, WCHAR* out, size_t size) {
  WCHAR names[16][MAX_PATH];
  int count = 0;
  WCHAR path[MAX_PATH];
  PathOf(path, pattern);
  WIN32_FIND_DATAW data;
  HANDLE search = FindFirstFileW(path, &data);
  out[0] = 0;
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (count == 16) break;
    ApiJoin(names[count], MAX_PATH, data.cFileName,
            (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? TEXT("\\") : NULL);
    for (int i = count; i > 0 && Before(names[i], names[i - 1]); --i) {
      WCHAR swap[MAX_PATH];
      ApiJoin(swap, MAX_PATH, names[i], NULL);
      ApiJoin(names[i], MAX_PATH, names[i - 1], NULL);
      ApiJoin(names[i - 1], MAX_PATH, swap, NULL);
    }
    ++count;
  } while (FindNextFileW(search, &data));
  FindClose(search);
  for (int i = 0; i < count; ++i) {
    WCHAR joined[1024];
    ApiJoin(joined, 1024, out, i ? TEXT("|") : NULL);
    ApiJoin(out, size, joined, names[i]);
  }
}

void MakeFolders() {
  CHECK_EQ(CreateDirectoryW(base, NULL), TRUE);
  SetLastError(0);
  CHECK_EQ(CreateDirectoryW(base, NULL), FALSE);
  CHECK_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  WCHAR path[MAX_PATH];
  PathOf(path, TEXT("sub"));
  CHECK_EQ(CreateDirectoryW(path, NULL), TRUE);
  PathOf(path, TEXT("nowhere\\deeper"));
  CHECK_EQ(CreateDirectoryW(path, NULL), FALSE);
  CHECK_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  const struct {
    const WCHAR* name;
    const char* bytes;
  } files[] = {{TEXT("a.txt"), "alpha"},
               {TEXT("B.txt"), "bravo!"},
               {TEXT("c.dat"), "c"},
               {TEXT("sub\\inner.txt"), "inner"}};
  for (const auto& file : files) {
    PathOf(path, file.name);
    CHECK_TRUE(ApiMakeFile(path, file.bytes));
  }
}

void Attributes() {
  WCHAR path[MAX_PATH];
  PathOf(path, TEXT("sub"));
  CHECK_EQ(GetFileAttributesW(path) & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
  PathOf(path, TEXT("A.TXT"));
  CHECK_EQ(GetFileAttributesW(path) & FILE_ATTRIBUTE_DIRECTORY, 0);
  // The root of the device (of the current drive on the desktop).
  CHECK_EQ(GetFileAttributesW(TEXT("\\")) & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);

  // The error of each kind of name that leads nowhere.
  const struct {
    const WCHAR* name;
    DWORD error;
  } missing[] = {{TEXT("missing.txt"), ERROR_FILE_NOT_FOUND},
                 {TEXT("nowhere\\missing.txt"), ERROR_PATH_NOT_FOUND},
                 {TEXT("bad|name.txt"), ERROR_INVALID_NAME}};
  for (const auto& m : missing) {
    ApiCheckCase(m.name);
    PathOf(path, m.name);
    SetLastError(0);
    CHECK_EQ(GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES);
    CHECK_EQ(GetLastError(), m.error);
  }
  ApiCheckCase(NULL);
}

void Searches() {
  WCHAR listing[1024];
  Listing(TEXT("*"), listing, 1024);
#ifdef VELLORAN_DESKTOP
  // The desktop lists a folder's "." and ".." entries too; a device's searches never do.
  CHECK_TEXT(listing, TEXT(".\\|..\\|a.txt|B.txt|c.dat|sub\\"));
#else
  CHECK_TEXT(listing, TEXT("a.txt|B.txt|c.dat|sub\\"));
#endif
  Listing(TEXT("*.txt"), listing, 1024);
  CHECK_TEXT(listing, TEXT("a.txt|B.txt"));
  Listing(TEXT("?.dat"), listing, 1024);
  CHECK_TEXT(listing, TEXT("c.dat"));
  Listing(TEXT("sub\\*.txt"), listing, 1024);
  CHECK_TEXT(listing, TEXT("inner.txt"));

  // One file by its name, in another case: its size and attributes, its name as stored.
  WCHAR path[MAX_PATH];
  PathOf(path, TEXT("b.TXT"));
  WIN32_FIND_DATAW data;
  HANDLE search = FindFirstFileW(path, &data);
  CHECK_TRUE(search != INVALID_HANDLE_VALUE);
  if (search != INVALID_HANDLE_VALUE) {
    CHECK_TEXT(data.cFileName, TEXT("B.txt"));
    CHECK_EQ(data.nFileSizeLow, 6);
    CHECK_EQ(data.nFileSizeHigh, 0);
    CHECK_EQ(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0);
    SetLastError(0);
    CHECK_EQ(FindNextFileW(search, &data), FALSE);
    CHECK_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    CHECK_EQ(FindClose(search), TRUE);
  }
  PathOf(path, TEXT("sub"));
  search = FindFirstFileW(path, &data);
  CHECK_TRUE(search != INVALID_HANDLE_VALUE);
  if (search != INVALID_HANDLE_VALUE) {
    CHECK_EQ(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
    FindClose(search);
  }

  // Searches that find nothing.
  const struct {
    const WCHAR* pattern;
    DWORD error;
  } empty[] = {{TEXT("*.none"), ERROR_FILE_NOT_FOUND},
               {TEXT("missing.txt"), ERROR_FILE_NOT_FOUND},
               {TEXT("nowhere\\*"), ERROR_PATH_NOT_FOUND}};
  for (const auto& e : empty) {
    ApiCheckCase(e.pattern);
    PathOf(path, e.pattern);
    SetLastError(0);
    CHECK_TRUE(FindFirstFileW(path, &data) == INVALID_HANDLE_VALUE);
    CHECK_EQ(GetLastError(), e.error);
  }
  ApiCheckCase(NULL);
}

void DeleteFiles() {
  WCHAR path[MAX_PATH];
  PathOf(path, TEXT("missing.txt"));
  SetLastError(0);
  CHECK_EQ(DeleteFileW(path), FALSE);
  CHECK_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  PathOf(path, TEXT("nowhere\\missing.txt"));
  CHECK_EQ(DeleteFileW(path), FALSE);
  CHECK_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  const WCHAR* const names[] = {TEXT("a.txt"), TEXT("b.txt"), TEXT("c.dat"),
                                TEXT("sub\\inner.txt")};
  for (const WCHAR* name : names) {
    PathOf(path, name);
    CHECK_EQ(DeleteFileW(path), TRUE);
  }
  PathOf(path, TEXT("a.txt"));
  CHECK_EQ(GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES);
  WCHAR listing[1024];
  Listing(TEXT("*.*"), listing, 1024);
#ifdef VELLORAN_DESKTOP
  CHECK_TEXT(listing, TEXT(".\\|..\\|sub\\"));
#else
  CHECK_TEXT(listing, TEXT("sub\\"));
#endif
  PathOf(path, TEXT("sub"));
  ApiRemoveFolder(path);
  ApiRemoveFolder(base);
}

}  // namespace

void ApiChecksFiles(void) {
  ApiFilesBase(base, MAX_PATH);
  MakeFolders();
  Attributes();
  Searches();
  DeleteFiles();
}
