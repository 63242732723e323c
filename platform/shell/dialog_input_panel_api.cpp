// SHInitDialog and SipShowIM: the shell library's help for programs' dialogs and the input
// panel. (SHRecognizeGesture lives with the stylus state, in input.)
#include <aygshell.h>

#include "device/device.h"
#include "kernel/api_guard.h"
#include "shell/shell.h"
#include "wm/wm.h"

BOOL SHInitDialog(PSHINITDLGINFO info) {
  return kernel::Guarded(FALSE, [&] {
    device::Device& device = device::Device::Current();
    if (!info) kernel::Refuse(ERROR_INVALID_PARAMETER);
    wm::Window& dialog = kernel::Require(device.wm().Get(info->hDlg), ERROR_INVALID_WINDOW_HANDLE);
    if (!(info->dwMask & SHIDIM_FLAGS)) return TRUE;
    DWORD flags = info->dwFlags;
    if (flags & SHIDIF_DONEBUTTON) dialog.ex_style |= WS_EX_CAPTIONOKBTN;
    if (flags & SHIDIF_SIPDOWN) device.shell().set_input_panel_shown(false);
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    int top = GetSystemMetrics(SM_CYCAPTION);
    // Full screen leaves the menu bar's room at the bottom (and with it the input-panel
    // button), unless the dialog asks for no menu bar.
    int above_menu_bar = height - GetSystemMetrics(SM_CYMENU);
    if (flags & SHIDIF_FULLSCREENNOMENUBAR)
      device.wm().Move(info->hDlg, RECT{0, top, width, height}, true);
    else if (flags & (SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIZEDLG))
      device.wm().Move(info->hDlg, RECT{0, top, width, above_menu_bar}, true);
    device.shell().title_bar().Changed();
    return TRUE;
  });
}

BOOL SipShowIM(DWORD flags) {
  return kernel::Guarded(FALSE, [&] {
    if (flags != SIPF_ON && flags != SIPF_OFF) kernel::Refuse(ERROR_INVALID_PARAMETER);
    device::Device::Current().shell().set_input_panel_shown(flags == SIPF_ON);
    return TRUE;
  });
}
