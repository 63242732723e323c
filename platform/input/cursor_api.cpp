// Cursors: the device's two stock cursors and the one the screen shows.
#include "device/device.h"
#include "input/input.h"
#include "kernel/api_guard.h"
#include "kernel/kernel.h"

namespace {
device::Device& CursorDevice() {
  return device::Device::Current();
}
}  // namespace

// The device has no cursor resources: only the stock cursors, asked for without an instance.
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
  return kernel::Guarded<HCURSOR>(nullptr, [&] {
    HCURSOR cursor = instance ? nullptr : CursorDevice().input().StockCursor(name);
    if (!cursor) kernel::Refuse(ERROR_RESOURCE_NAME_NOT_FOUND);
    return cursor;
  });
}

HCURSOR SetCursor(HCURSOR cursor) {
  return kernel::Guarded<HCURSOR>(nullptr, [&] {
    bool valid = false;
    HCURSOR previous = CursorDevice().input().SetCursor(cursor, &valid);
    if (!valid) kernel::Refuse(ERROR_INVALID_CURSOR_HANDLE);
    return previous;
  });
}
