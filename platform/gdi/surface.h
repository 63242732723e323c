// A block of 32-bit pixels (0x00RRGGBB, rows top first): the screen, or a bitmap's picture.
#pragma once
#include <cstdint>
#include <vector>

#include <windows.h>

namespace gdi {

struct Surface {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  Surface() = default;
  Surface(int w, int h, uint32_t fill = 0)
      : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}

  RECT bounds() const { return RECT{0, 0, width, height}; }
  uint32_t* row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
  const uint32_t* row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
};

// The device's colour values are 0x00BBGGRR; the framebuffer holds 0x00RRGGBB.
inline uint32_t ToPixel(COLORREF colour) {
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}
inline COLORREF ToColour(uint32_t pixel) {
  return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
}

}  // namespace gdi
