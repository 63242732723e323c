// SHGetSpecialFolderPath: where the device keeps its well-known folders.
#include <shellapi.h>

#include <string>

#include "kernel/api_guard.h"
#include "shell_folders/shell_folders.h"

// The path is written into a buffer of MAX_PATH units, as the device's callers size it. A folder
// that could not be made fails with the last error the folder call left.
BOOL SHGetSpecialFolderPath(HWND, LPWSTR path, int folder, BOOL create) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    const char16_t* known = shell_folders::PathOf(folder);
    if (!path || !known) kernel::Refuse(ERROR_INVALID_PARAMETER);
    std::u16string folder_path = known;
    if (create && !shell_folders::MakeFolders(folder_path)) return FALSE;
    folder_path.copy(path, folder_path.size());
    path[folder_path.size()] = 0;
    return TRUE;
  });
}
