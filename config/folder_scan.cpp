#include "config/folder_scan.h"

#include "launcher/icon_item.h"

namespace {

constexpr size_t MaxPathChars = MAX_PATH - 1;

// folder, a backslash and name; FALSE when the result would pass the device's path limit
// (a cut path would name another file).
BOOL JoinPath(WCHAR* result, LPCWSTR folder, LPCWSTR name) {
  if (wcslen(folder) + 1 + wcslen(name) > MaxPathChars) return FALSE;
  wsprintfW(result, TEXT("%s\\%s"), folder, name);
  return TRUE;
}

BOOL IsDotEntry(LPCWSTR name) {
  return wcscmp(name, TEXT(".")) == 0 || wcscmp(name, TEXT("..")) == 0;
}

BOOL IsExcludedTitle(LPCWSTR title) {
  return wcscmp(title, TEXT("Velloran")) == 0 || wcscmp(title, TEXT("icon")) == 0;
}

// A file entry: taken when its name ends in .lnk or .exe (any case) and its title is allowed.
void ConsiderFile(ItemList* list, LPCWSTR name, LPCWSTR path) {
  size_t length = wcslen(name);
  if (length <= 4) return;
  LPCWSTR extension = name + length - 4;
  if (_wcsicmp(extension, TEXT(".lnk")) != 0 && _wcsicmp(extension, TEXT(".exe")) != 0) return;
  WCHAR title[MAX_PATH];
  wcsncpy(title, name, length - 4);
  title[length - 4] = 0;
  if (IsExcludedTitle(title)) return;
  AddScannedItem(list, title, path);
}

}  // namespace

void ScanFolder(ItemList* list, LPCWSTR folderPath, BOOL recursive) {
  if (GetFileAttributesW(folderPath) == INVALID_FILE_ATTRIBUTES) return;
  WCHAR pattern[MAX_PATH];
  if (!JoinPath(pattern, folderPath, TEXT("*.*"))) return;
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileW(pattern, &entry);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    entry.cFileName[MAX_PATH - 1] = 0;
    WCHAR path[MAX_PATH];
    if (!JoinPath(path, folderPath, entry.cFileName)) continue;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // The device lists no "." or ".."; descending into either would never end.
      if (IsDotEntry(entry.cFileName)) continue;
      if (recursive) ScanFolder(list, path, TRUE);
    } else {
      ConsiderFile(list, entry.cFileName, path);
    }
  } while (FindNextFileW(search, &entry));
  FindClose(search);
}

void AddScannedItem(ItemList* list, LPCWSTR title, LPCWSTR path) {
  IconItem* item = NewIconItem(NULL, title, path);
  if (item == NULL) return;
  if (HasDefaultIcon(item) || !AppendItem(list, item)) DeleteIconItem(item);
}
