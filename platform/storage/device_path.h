// Device paths ("\Windows\Start Menu\Calendar.lnk") taken apart, and the names the device's
// file system accepts.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

namespace storage {

// What a device path names once taken apart: its components with "." dropped and ".." taking
// away the component before it (at the root it stays at the root), or the error the device
// gives for a path that can name nothing in its file system. The path ends at its first NUL,
// as a string passed through the API does; it may have at most MAX_PATH - 1 units. There are
// no drives ("C:\x") and no network (a UNC name "\\server\share"). The parts are views into the
// path given, so that taking a path apart costs no copy of its names.
struct DevicePath {
  std::vector<std::u16string_view> parts;
  DWORD error = 0;  // ERROR_FILENAME_EXCED_RANGE, ERROR_INVALID_NAME or ERROR_PATH_NOT_FOUND
};
DevicePath ParseDevicePath(std::u16string_view path);

// The components of a device path: backslash and slash both separate; empty components and
// "." are dropped. Every path is taken from the root ("Windows\x" is "\Windows\x").
// Views into path.
std::vector<std::u16string_view> SplitDevicePath(std::u16string_view path);

// A name a file or folder may have on the device: not empty, not "." or "..", none of the
// characters \ / : * ? " < > | or a control character, no unpaired surrogate, and at most 255
// units.
bool IsValidFileName(std::u16string_view name);

// A search pattern's last component: a file name in which * and ? may appear.
bool IsValidPattern(std::u16string_view pattern);

// The device path split into its folder and last component at the last separator:
// "\Windows\*.lnk" gives "\Windows" and "*.lnk".
void SplitLastComponent(std::u16string_view path, std::u16string_view* folder,
                        std::u16string_view* last);

}  // namespace storage
