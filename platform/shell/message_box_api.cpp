// MessageBoxW: a box modal for the caller until the user answers.
#include "device/device.h"
#include "kernel/api_guard.h"
#include "shell/message_box.h"
#include "shell/shell.h"
#include "wm/wm.h"

// The wait hands the baton to other programs; the caller's process being ended meanwhile
// unwinds through the guard untouched.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  return kernel::Guarded(0, [&] {
    device::Device& device = device::Device::Current();
    if (owner) kernel::Require(device.wm().Get(owner), ERROR_INVALID_WINDOW_HANDLE);
    return shell::RunMessageBox(device.shell(), owner, text ? text : u"",
                                caption ? caption : u"Error", type);
  });
}
