// Icons as a resource file holds them: the picture of an icon group at a size (what LoadIcon and
// LoadImage draw, and the shell's icon of a program file), and the order in which a program
// file lists its icon groups, which numbers its icons for the shell.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "resource_loader/dib.h"
#include "resource_loader/res_file.h"
#include <windows.h>

namespace res {

// The RT_ICON resource with that id, or null with the reason in *error.
using IconImageFinder = std::function<const ResEntry*(uint16_t icon_id, DWORD* error)>;

// A picture, or the error that kept it from being made.
struct IconPicture {
  std::optional<Pixels> pixels;
  DWORD error = 0;
};

// The group's image closest to want_cx x want_cy, sized to cx x cy (0: the image's own size).
// ERROR_BAD_FORMAT when the group lists no image or its image does not decode; the finder's
// error when the image it names is missing.
IconPicture PictureOfIconGroup(std::span<const uint8_t> group, int want_cx, int want_cy, int cx,
                               int cy, const IconImageFinder& find_image);

// The file's icon groups as a program file's resource directory orders them: named groups
// first, by name without regard to ASCII case, then numbered ones by rising id. A group held in
// several languages counts once (its first entry).
std::vector<const ResEntry*> IconGroupsInDirectoryOrder(const ResIndex& index);

}  // namespace res
