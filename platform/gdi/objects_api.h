// GDI objects made straight from pixels, for the resources and shell subsystems.
#pragma once
#include <cstdint>

#include "gdi/objects.h"

#include <windows.h>

namespace gdi {
// Pixels are 0xAARRGGBB, rows top first; alpha 0 is transparent.
HICON CreateIconFromPixels(int width, int height, const uint32_t* argb);
// The same without a copy: the icon shares argb (width * height pixels, else null is returned).
HICON CreateIconSharingPixels(int width, int height, IconPixels argb);
HBITMAP CreateBitmapFromPixels(int width, int height, const uint32_t* rgb);
}  // namespace gdi
