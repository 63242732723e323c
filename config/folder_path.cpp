#include "config/folder_path.h"

namespace {

// The length of text without its trailing backslashes.
size_t TrimmedLength(LPCWSTR text) {
  size_t length = wcslen(text);
  while (length > 0 && text[length - 1] == TEXT('\\')) length--;
  return length;
}

}  // namespace

BOOL IsPathInFolder(LPCWSTR path, LPCWSTR folder) {
  if (path == NULL || folder == NULL) return FALSE;
  size_t length = TrimmedLength(folder);
  if (_wcsnicmp(path, folder, length) != 0) return FALSE;
  // The folder's last component must end where the path's component ends.
  WCHAR next = path[length];
  return next == 0 || next == TEXT('\\');
}
