// The scale a program runs at on the screen, and the conversions between the screen's pixels
// and a scaled program's logical coordinates.
//
// On a screen whose narrow side has 480 pixels or more (VGA), a program that does not declare
// itself hi-res aware runs scaled by 2: it sees the screen of a 240 x 320 device, and the
// device doubles what it draws. Inside, the window manager and gdi always hold the screen's
// pixels; the API entries convert for a scaled caller. The scale of a process is
// Gdi::ProcessScale; the scale of the code that calls an entry is gdi/api_common.h's.
#pragma once
#include <windows.h>

namespace gdi {

// Logical coordinates at `scale` to the screen's pixels, and back. Going back rounds towards
// minus infinity, so that a pixel always falls into the logical unit that covers it.
inline LONG ToDevice(LONG v, int scale) {
  return v * scale;
}
inline LONG ToLogical(LONG v, int scale) {
  return v >= 0 ? v / scale : -((-v + scale - 1) / scale);
}
inline POINT ToDevice(POINT p, int scale) {
  return POINT{ToDevice(p.x, scale), ToDevice(p.y, scale)};
}
inline POINT ToLogical(POINT p, int scale) {
  return POINT{ToLogical(p.x, scale), ToLogical(p.y, scale)};
}
inline RECT ToDevice(const RECT& r, int scale) {
  return RECT{ToDevice(r.left, scale), ToDevice(r.top, scale), ToDevice(r.right, scale),
              ToDevice(r.bottom, scale)};
}
inline RECT ToLogical(const RECT& r, int scale) {
  return RECT{ToLogical(r.left, scale), ToLogical(r.top, scale), ToLogical(r.right, scale),
              ToLogical(r.bottom, scale)};
}

}  // namespace gdi
