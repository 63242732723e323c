// SHGetSpecialFolderPath: where the device keeps its well-known folders.
#include <shellapi.h>

#include <string>

#include "device/device.h"
#include "kernel/kernel.h"

namespace {

const char16_t* FolderPath(int folder) {
  switch (folder) {
    case CSIDL_STARTMENU: return u"\\Windows\\Start Menu";
    case CSIDL_PROGRAMS: return u"\\Windows\\Start Menu\\Programs";
    case CSIDL_STARTUP: return u"\\Windows\\StartUp";
    case CSIDL_PERSONAL: return u"\\My Documents";
    case CSIDL_WINDOWS: return u"\\Windows";
    case CSIDL_PROGRAM_FILES: return u"\\Program Files";
    case CSIDL_FONTS: return u"\\Windows\\Fonts";
    case CSIDL_DESKTOPDIRECTORY: return u"\\Windows\\Desktop";
    default: return nullptr;
  }
}

bool IsFolder(const std::u16string& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Makes a folder and any of its parents that are missing.
bool MakeFolders(const std::u16string& path) {
  for (size_t end = path.find(u'\\', 1);; end = path.find(u'\\', end + 1)) {
    std::u16string part = path.substr(0, end);
    if (!IsFolder(part) && !CreateDirectoryW(part.c_str(), nullptr)) return false;
    if (end == std::u16string::npos) return true;
  }
}

}  // namespace

// The path is written into a buffer of MAX_PATH units, as the device's callers size it.
BOOL SHGetSpecialFolderPath(HWND, LPWSTR path, int folder, BOOL create) {
  kernel::Kernel& kernel = device::Device::Current().kernel();
  const char16_t* known = FolderPath(folder);
  if (!path || !known) {
    kernel.set_last_error(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::u16string folder_path = known;
  if (create && !MakeFolders(folder_path)) return FALSE;
  folder_path.copy(path, folder_path.size());
  path[folder_path.size()] = 0;
  return TRUE;
}
