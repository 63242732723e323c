// TrackPopupMenuEx: a popup menu of the caller's, modal for it until the user answers.
#include "device/device.h"
#include "gdi/api_common.h"
#include "kernel/api_guard.h"
#include "shell/popup_menu.h"
#include "shell/shell.h"
#include "wm/wm.h"

// The wait hands the baton to other programs; the caller's process being ended meanwhile
// unwinds through the guard untouched.
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND window, LPTPMPARAMS) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    // A scaled program names the point in its own coordinates; the menu is the device's code
    // and is laid out in the screen's pixels.
    int scale = gdi::CallerScale();
    device::Device& device = device::Device::Current();
    shell::Shell& shell = device.shell();
    shell::Menu& m = kernel::Require(shell.menus().Find(menu), ERROR_INVALID_MENU_HANDLE);
    kernel::Require(device.wm().Get(window), ERROR_INVALID_WINDOW_HANDLE);
    if (m.items.empty()) return FALSE;
    if (shell.open_popup()) kernel::Refuse(ERROR_POPUP_ALREADY_ACTIVE);
    std::optional<UINT> command =
        shell::TrackPopup(shell, m, flags, gdi::ToDevice(x, scale), gdi::ToDevice(y, scale));
    if (flags & TPM_RETURNCMD) return command ? static_cast<BOOL>(*command) : 0;
    if (command) device.wm().Post(window, WM_COMMAND, *command, 0);
    return TRUE;
  });
}
