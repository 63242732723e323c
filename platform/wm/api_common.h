// Shared helpers of the window manager's API functions.
#pragma once
#include <algorithm>
#include <string>

#include "device/device.h"
#include "kernel/api_guard.h"
#include "kernel/kernel.h"
#include "wm/wm.h"

namespace wm {

inline device::Device& Dev() {
  return device::Device::Current();
}
inline WindowManager& Wm() {
  return Dev().wm();
}
inline kernel::Kernel& Kernel() {
  return Dev().kernel();
}

// The window the caller named; inside a guarded entry, a stale or made-up handle fails the call
// with ERROR_INVALID_WINDOW_HANDLE.
inline Window& RequireWindow(HWND hwnd) {
  return kernel::Require(Wm().Get(hwnd), ERROR_INVALID_WINDOW_HANDLE);
}

// Copies text into a caller's buffer of maxCount units (terminator included); returns the
// number of units copied without the terminator.
inline int CopyOut(const std::u16string& text, LPWSTR buffer, int maxCount) {
  if (!buffer || maxCount <= 0) return 0;
  int n = std::min<int>(static_cast<int>(text.size()), maxCount - 1);
  std::copy(text.begin(), text.begin() + n, buffer);
  buffer[n] = 0;
  return n;
}

}  // namespace wm
