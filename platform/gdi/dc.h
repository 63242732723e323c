// Shared helpers of the GDI API functions: looking objects up by handle, and turning a device
// context into a canvas (its target surface, its clip and its coordinate origin).
#pragma once
#include <optional>

#include "device/device.h"
#include "gdi/gdi.h"
#include "gdi/objects.h"
#include "gdi/raster.h"
#include "kernel/api_guard.h"
#include "kernel/kernel.h"

namespace gdi {

inline device::Device& Dev() {
  return device::Device::Current();
}
inline Gdi& TheGdi() {
  return Dev().gdi();
}
inline kernel::HandleTable& Handles() {
  return Dev().kernel().handles();
}
inline void SetError(DWORD error) {
  Dev().kernel().set_last_error(error);
}

// Coordinates held far from overflow: every surface lies well inside +-2^28, so sums and
// differences of clamped values stay exact where they matter and safe everywhere.
inline LONG Far(int64_t v) {
  constexpr int64_t kFar = int64_t{1} << 28;
  return static_cast<LONG>(v < -kFar ? -kFar : v > kFar ? kFar : v);
}
inline RECT Far(const RECT& r) {
  return RECT{Far(r.left), Far(r.top), Far(r.right), Far(r.bottom)};
}

// The object a handle names if it has type T; inside a guarded entry, any other handle fails
// the call with ERROR_INVALID_HANDLE.
template <class T, class H>
T& RequireObject(H handle) {
  return kernel::Require(Handles().Get<T>(kernel::ToValue(handle)), ERROR_INVALID_HANDLE);
}

// Adds a new object as the calling process's own: it goes when that process ends, as the
// device reclaims what a program never deleted. Made on the driver, it is the device's.
template <class T>
uint32_t AddOwned(std::unique_ptr<T> object) {
  object->owner = Dev().kernel().CurrentPid();
  return Handles().Add(std::move(object));
}
// The object becomes the device's own and outlives the process whose call made it (a font the
// shell keeps for every program).
void KeepForDevice(HGDIOBJ object);

template <class H, class T>
H HandleOf(const T& object) {
  return kernel::FromValue<H>(object.handle);
}

// Makes a DC on a window's client area, with the defaults: the window manager tells where the
// client's (0, 0) lies on the screen and which screen rectangles show of it.
// A scale of 2 doubles everything drawn through it (a scaled program's window).
HDC MakeWindowDc(HWND window, POINT origin, std::vector<RECT> clip, int scale = 1);
// Makes a DC on the whole screen, with the defaults.
HDC MakeScreenDc(int scale = 1);
// A window is destroyed: the DCs still made on it draw nowhere from now on.
void DetachWindowDcs(HWND window);
// Makes a memory DC holding the default 1 x 1 bitmap.
HDC MakeMemoryDc();
void InitDefaults(DeviceContext& dc);
// True when some live DC has the object selected.
bool IsSelected(uint32_t handle);

// A DC made ready for one drawing call.
class Canvas {
 public:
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

// The canvas of a DC; inside a guarded entry, a stale DC fails the call with
// ERROR_INVALID_HANDLE.
Canvas OpenCanvas(HDC dc);

// The brush a caller named: a brush handle, or a system colour index + 1. Null when neither.
const Brush* ResolveBrush(HBRUSH brush);
// The colour a brush fills with, CLR_INVALID for patterns and the null brush.
COLORREF BrushColour(const Brush& brush);
void FillWithBrush(Canvas& canvas, const RECT& logical, const Brush& brush);

}  // namespace gdi
