// Shell_NotifyIcon: adding, changing and deleting tray icons.
#include <shellapi.h>

#include "device/device.h"
#include "kernel/api_guard.h"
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

// An add of an icon that is there already, or a change or delete of one that is not, fails with
// the last error untouched and the title bar as it was.
BOOL Shell_NotifyIcon(DWORD message, PNOTIFYICONDATAW data) {
  return kernel::Guarded<BOOL>(FALSE, [&] {
    if (!data || data->cbSize != sizeof(NOTIFYICONDATAW) || message > NIM_DELETE)
      kernel::Refuse(ERROR_INVALID_PARAMETER);
    device::Device& device = device::Device::Current();
    kernel::Require(device.wm().Get(data->hWnd), ERROR_INVALID_WINDOW_HANDLE);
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
  });
}
