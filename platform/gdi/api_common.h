// The API side of gdi: what the API entries (of gdi and of the floors above) use to act on the
// current device's gdi. Only API entry files include it; the rest of gdi is given its Gdi.
#pragma once
#include <memory>
#include <vector>

#include "device/device.h"
#include "gdi/dc.h"
#include "gdi/gdi.h"
#include "gdi/objects.h"
#include "gdi/scale.h"
#include "kernel/api_guard.h"
#include "kernel/kernel.h"

namespace gdi {

inline Gdi& TheGdi() {
  return device::Device::Current().gdi();
}
inline kernel::HandleTable& Handles() {
  return device::Device::Current().kernel().handles();
}

// The object a handle names if it has type T; inside a guarded entry, any other handle fails
// the call with ERROR_INVALID_HANDLE.
template <class T, class H>
T& RequireObject(H handle) {
  return kernel::Require(Handles().Get<T>(kernel::ToValue(handle)), ERROR_INVALID_HANDLE);
}

// Adds a new object as the calling process's own (see Gdi::AddOwned).
template <class T>
uint32_t AddOwned(std::unique_ptr<T> object) {
  return TheGdi().AddOwned(std::move(object));
}

// --- The scales of the code that calls (see gdi/scale.h) -----------------------------------
// 2 for a process whose program is not hi-res aware on a VGA screen, else 1 (the device's own
// pid 0, unknown pids). Decided the first time it is asked for, which is when the process
// starts using the screen, and kept for the process's life.
int ProcessScale(DWORD pid);
// The scale of the code that made the API call in progress (the running code when asked from
// outside any API entry): a scaled program's own code, or the device's code (1).
int CallerScale();
// The scale of the code running now on this thread.
int RunningScale();
// The scale a DC draws at; 1 for a stale handle.
int ScaleOfDc(HDC dc);

// --- Device contexts of the current device (see gdi/dc.h) --------------------------------
inline HDC MakeWindowDc(HWND window, POINT origin, std::vector<RECT> clip, int scale = 1) {
  return MakeWindowDc(TheGdi(), window, origin, std::move(clip), scale);
}
inline HDC MakeScreenDc(int scale = 1) {
  return MakeScreenDc(TheGdi(), scale);
}
inline HDC MakeMemoryDc() {
  return MakeMemoryDc(TheGdi());
}
inline void DetachWindowDcs(HWND window) {
  DetachWindowDcs(TheGdi(), window);
}
inline void KeepForDevice(HGDIOBJ object) {
  KeepForDevice(TheGdi(), object);
}
inline bool IsSelected(uint32_t handle) {
  return IsSelected(TheGdi(), handle);
}
// The canvas of a DC; inside a guarded entry, a stale DC fails the call with
// ERROR_INVALID_HANDLE.
inline Canvas OpenCanvas(HDC dc) {
  return CanvasOf(TheGdi(), RequireObject<DeviceContext>(dc));
}
inline const Brush* ResolveBrush(HBRUSH brush) {
  return ResolveBrush(TheGdi(), brush);
}

}  // namespace gdi
