// A picture drawn by the project: an icon (16 x 16 and 32 x 32 images) or a bitmap (one image).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace picturegen {

// Pixels are 0xAARRGGBB, rows top first; alpha is 0 (transparent) or 255.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;

  uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

struct Picture {
  enum class Kind { Icon, Bitmap };
  Kind kind = Kind::Icon;
  std::vector<Image> images;  // icons: 16 x 16 first, then 32 x 32; bitmaps: one image
};

}  // namespace picturegen
