// The built-in device image written at first boot: the device's folders, its programs (JSON
// program descriptions), the Start-menu shortcuts and the registry file.
#pragma once
#include <string>
#include <vector>

namespace image {

struct ImageFile {
  std::u16string path;  // device path
  std::string bytes;
};

struct DefaultImage {
  std::vector<std::u16string> folders;  // device paths, parents before children
  std::vector<ImageFile> files;
  std::string registry;  // the text of registry.reg
};

// The image for a screen of the given size (the display's logical pixels follow it).
DefaultImage BuildDefaultImage(int screen_width, int screen_height);

}  // namespace image
