// GDI: the framebuffer, device contexts, brushes, pens, fonts, bitmaps and icons, and a record
// of what was drawn. (Skeleton: the gdi subsystem fills this in.)
#pragma once
#include <windows.h>

namespace device { class Device; }

namespace gdi {

class Gdi {
 public:
  Gdi(device::Device& device, int width, int height);
  ~Gdi();

  // The screen's size in pixels, as it stands now (rotation swaps the two).
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  device::Device& device_;
  int width_;
  int height_;
};

}  // namespace gdi
