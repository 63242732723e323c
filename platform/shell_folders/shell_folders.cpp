/*
 * Maps CSIDL_ values to fixed device paths and makes a folder with any missing parents, testing
 * each prefix with GetFileAttributesW and making only those that are not already folders.
 */
#include "shell_folders/shell_folders.h"

#include <shellapi.h>

namespace shell_folders {

namespace {

bool IsFolder(const std::u16string& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

const char16_t* PathOf(int csidl) {
  switch (csidl) {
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

bool MakeFolders(const std::u16string& path) {
  // The search starts past the leading backslash: for "\Windows\Fonts" the prefixes are "\Windows"
  // and then, once end is npos, the whole path, which also ends the loop.
  for (size_t end = path.find(u'\\', 1);; end = path.find(u'\\', end + 1)) {
    std::u16string part = path.substr(0, end);
    if (!IsFolder(part) && !CreateDirectoryW(part.c_str(), nullptr)) return false;
    if (end == std::u16string::npos) return true;
  }
}

}  // namespace shell_folders
