// Device-independent bitmaps as resources hold them: RT_BITMAP is a BITMAPINFOHEADER and its
// pixel rows; an RT_ICON image is the same with a doubled height, the colour rows followed by
// the AND mask (1 = transparent). Uncompressed 24- and 32-bit images are read; the device also
// reads palette images and PNG icon images, which the stand-in refuses.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace res {

// Larger images are taken for garbage, in files and in requests: no screen comes near this.
constexpr int kMaxImageSide = 4096;

// Pixels 0xAARRGGBB, rows top first.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;

  uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

// A bitmap resource; every pixel opaque. nullopt when malformed or of an unread kind.
std::optional<Pixels> DecodeBitmap(std::span<const uint8_t> data);

// An icon image. Transparency comes from the alpha channel of a 32-bit image, or from the AND
// mask for a 24-bit image and for a 32-bit one whose alpha is zero throughout (an image made
// before icons had alpha).
std::optional<Pixels> DecodeIconImage(std::span<const uint8_t> data);

// The image stretched or shrunk to width x height, each target pixel taking the nearest source
// pixel. width and height must be positive.
Pixels Resized(const Pixels& image, int width, int height);

}  // namespace res
