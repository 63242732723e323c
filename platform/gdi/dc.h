// Shared helpers of the GDI API functions: looking objects up by handle, and turning a device
// context into a canvas (its target surface, its clip and its coordinate origin).
#pragma once
#include <optional>

#include "device/device.h"
#include "gdi/gdi.h"
#include "gdi/objects.h"
#include "gdi/raster.h"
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

// The object a handle names if it has type T; else null with ERROR_INVALID_HANDLE set.
// Coordinates held far from overflow: every surface lies well inside +-2^28, so sums and
// differences of clamped values stay exact where they matter and safe everywhere.
inline LONG Far(int64_t v) {
  constexpr int64_t kFar = int64_t{1} << 28;
  return static_cast<LONG>(v < -kFar ? -kFar : v > kFar ? kFar : v);
}
inline RECT Far(const RECT& r) {
  return RECT{Far(r.left), Far(r.top), Far(r.right), Far(r.bottom)};
}

template <class T, class H>
T* Checked(H handle) {
  T* object = Handles().Get<T>(kernel::ToValue(handle));
  if (!object) SetError(ERROR_INVALID_HANDLE);
  return object;
}

template <class H, class T>
H HandleOf(const T& object) {
  return kernel::FromValue<H>(object.handle);
}

// Makes a DC on a window's client area (null: the whole screen), with the defaults.
HDC MakeWindowDc(HWND window);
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

  // Logical coordinates to surface coordinates (kept far from overflow).
  int X(LONG x) const;
  int Y(LONG y) const;
  RECT ToSurface(const RECT& r) const { return RECT{X(r.left), Y(r.top), X(r.right), Y(r.bottom)}; }
  bool on_screen() const { return dc.kind != DeviceContext::Kind::Memory; }
  // Notes an operation in the record, and a change of the screen.
  void Record(DrawOp op) const;
};

// The canvas of a DC; nullopt with ERROR_INVALID_HANDLE set for a stale one.
std::optional<Canvas> OpenCanvas(HDC dc);

// The brush a caller named: a brush handle, or a system colour index + 1. Null when neither.
const Brush* ResolveBrush(HBRUSH brush);
// The colour a brush fills with, CLR_INVALID for patterns and the null brush.
COLORREF BrushColour(const Brush& brush);
void FillWithBrush(Canvas& canvas, const RECT& logical, const Brush& brush);

}  // namespace gdi
