// The built-in device image written at first boot: the device's folders, its own programs (JSON
// program descriptions), their Start-menu shortcuts and the registry file. Programs installed
// on top of it (the runner's, which it links in) come as an addition.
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

// Folders and files written into the image beside the built-in ones (an installed program).
struct ImageAddition {
  std::vector<std::u16string> folders;  // device paths, parents before children
  std::vector<ImageFile> files;
};

// The image for a screen of the given size (the display's logical pixels follow it).
DefaultImage BuildDefaultImage(int screen_width, int screen_height);

}  // namespace image
