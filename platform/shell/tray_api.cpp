// Shell_NotifyIcon: adding, changing and deleting tray icons.
#include <shellapi.h>

#include "device/device.h"
#include "kernel/kernel.h"
#include "shell/shell.h"
#include "wm/wm.h"

namespace {

// The tip as the record holds it: up to its terminator, at most 63 units.
std::u16string TipOf(const NOTIFYICONDATAW& data) {
  constexpr size_t kMaxTip = sizeof(data.szTip) / sizeof(WCHAR) - 1;
  size_t length = 0;
  while (length < kMaxTip && data.szTip[length] != 0) ++length;
  return std::u16string(data.szTip, length);
}

}  // namespace

BOOL Shell_NotifyIcon(DWORD message, PNOTIFYICONDATAW data) {
  device::Device& device = device::Device::Current();
  kernel::Kernel& kernel = device.kernel();
  if (!data || data->cbSize != sizeof(NOTIFYICONDATAW) || message > NIM_DELETE) {
    kernel.set_last_error(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!device.wm().Get(data->hWnd)) {
    kernel.set_last_error(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  shell::Tray& tray = device.shell().tray();
  bool done = false;
  switch (message) {
    case NIM_ADD:
      done = tray.Add(data->hWnd, data->uID, data->uFlags, data->uCallbackMessage, data->hIcon,
                      TipOf(*data));
      break;
    case NIM_MODIFY:
      done = tray.Modify(data->hWnd, data->uID, data->uFlags, data->uCallbackMessage, data->hIcon,
                         TipOf(*data));
      break;
    case NIM_DELETE: done = tray.Delete(data->hWnd, data->uID); break;
  }
  if (!done) return FALSE;
  device.shell().title_bar().Changed();
  return TRUE;
}
