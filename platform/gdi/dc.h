// Device contexts: making them with their defaults, and turning one into a canvas (its target
// surface, its clip and its coordinate origin) for a drawing call.
#pragma once
#include <memory>
#include <vector>

#include "gdi/gdi.h"
#include "gdi/objects.h"
#include "gdi/raster.h"

namespace gdi {

// Coordinates held far from overflow: every surface lies well inside +-2^28, so sums and
// differences of clamped values stay exact where they matter and safe everywhere.
inline LONG Far(int64_t v) {
  constexpr int64_t kFar = int64_t{1} << 28;
  return static_cast<LONG>(v < -kFar ? -kFar : v > kFar ? kFar : v);
}
inline RECT Far(const RECT& r) {
  return RECT{Far(r.left), Far(r.top), Far(r.right), Far(r.bottom)};
}

// The object becomes the device's own and outlives the process whose call made it (a font the
// shell keeps for every program).
void KeepForDevice(Gdi& gdi, HGDIOBJ object);

// Makes a DC on a window's client area, with the defaults: the window manager tells where the
// client's (0, 0) lies on the screen and which screen rectangles show of it.
// A scale of 2 doubles everything drawn through it (a scaled program's window).
// The DC belongs to the calling process.
HDC MakeWindowDc(Gdi& gdi, HWND window, POINT origin, std::vector<RECT> clip, int scale = 1);
// Makes a DC on the whole screen, with the defaults.
HDC MakeScreenDc(Gdi& gdi, int scale = 1);
// A window is destroyed: the DCs still made on it draw nowhere from now on.
void DetachWindowDcs(Gdi& gdi, HWND window);
// Makes a memory DC holding the default 1 x 1 bitmap.
HDC MakeMemoryDc(Gdi& gdi);
// True when some live DC has the object selected.
bool IsSelected(Gdi& gdi, uint32_t handle);

// A DC made ready for one drawing call.
class Canvas {
 public:
  Gdi& gdi;
  DeviceContext& dc;
  Surface& surface;
  Clip clip;  // surface coordinates

  // Target pixels per logical unit (see DeviceContext::scale).
  int scale() const { return dc.scale; }
  // A logical length in target pixels (kept far from overflow).
  int Scaled(LONG v) const { return Far(int64_t{v} * dc.scale); }
  // Logical coordinates to surface coordinates (kept far from overflow).
  int X(LONG x) const;
  int Y(LONG y) const;
  RECT ToSurface(const RECT& r) const { return RECT{X(r.left), Y(r.top), X(r.right), Y(r.bottom)}; }
  // Coordinates already in target pixels, counted from the DC's origin, to surface coordinates.
  int SurfaceX(LONG scaled_x) const;
  int SurfaceY(LONG scaled_y) const;
  bool on_screen() const { return dc.kind != DeviceContext::Kind::Memory; }
  // Notes an operation in the record, and a change of the screen.
  void Record(DrawOp op) const;
};

// The canvas of a live DC: its target surface and what of it the DC may draw on.
Canvas CanvasOf(Gdi& gdi, DeviceContext& dc);

// The brush a caller named: a brush handle, or a system colour index + 1. Null when neither.
const Brush* ResolveBrush(Gdi& gdi, HBRUSH brush);
// The colour a brush fills with, CLR_INVALID for patterns and the null brush.
COLORREF BrushColour(const Brush& brush);
void FillWithBrush(Canvas& canvas, const RECT& logical, const Brush& brush);

}  // namespace gdi
