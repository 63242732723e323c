// The device's full-screen dialogs and its input panel over a desktop, which has neither the
// shell's title bar with its OK button nor an input panel.
#include <windows.h>

#include <aygshell.h>
#include <commctrl.h>

namespace {

// What a full-screen dialog covers here: its owner's window, or without one the work area of
// its monitor.
RECT FullScreenRect(HWND dialog) {
  RECT rect;
  HWND owner = GetWindow(dialog, GW_OWNER);
  if (owner != NULL && GetWindowRect(owner, &rect)) return rect;
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor.rcWork;
}

// The close box of a dialog with a Done button answers as the device's OK does: IDOK, posted.
LRESULT CALLBACK DoneButtonProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR) {
  if (message == WM_CLOSE) {
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    return 0;
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(dialog, DoneButtonProc, 0);
  return DefSubclassProc(dialog, message, wParam, lParam);
}

// A device shows OK in its title bar, over the dialog's (or, untitled, its owner's) title. Here
// the dialog gets a caption of its own whose close box is that OK.
void AddDoneButton(HWND dialog) {
  SetWindowLongW(dialog, GWL_STYLE, GetWindowLongW(dialog, GWL_STYLE) | WS_CAPTION | WS_SYSMENU);
  HWND owner = GetWindow(dialog, GW_OWNER);
  WCHAR title[128];
  if (GetWindowTextLengthW(dialog) == 0 && owner != NULL &&
      GetWindowTextW(owner, title, ARRAYSIZE(title)) > 0)
    SetWindowTextW(dialog, title);
  SetWindowSubclass(dialog, DoneButtonProc, 0, 0);
}

}  // namespace

// The device covers the screen below its title bar, or with SHIDIF_SIZEDLG the room between
// the title bar and the menu bar. SHIDIF_SIPDOWN: there is no input panel to lower.
BOOL WINAPI SHInitDialog(PSHINITDLGINFO info) {
  if (info == NULL || !IsWindow(info->hDlg)) {
    SetLastError(info == NULL ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  DWORD flags = (info->dwMask & SHIDIM_FLAGS) ? info->dwFlags : 0;
  DWORD full = SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_FULLSCREENNOMENUBAR;
  if (flags & SHIDIF_DONEBUTTON) AddDoneButton(info->hDlg);
  UINT position = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
  RECT rect = {};
  if (flags & (full | SHIDIF_SIZEDLG)) {
    rect = FullScreenRect(info->hDlg);
    if (!(flags & full)) rect.bottom -= GetSystemMetrics(SM_CYMENU);
    if (GetWindowLongW(info->hDlg, GWL_STYLE) & WS_CHILD)
      MapWindowPoints(NULL, GetParent(info->hDlg), reinterpret_cast<POINT*>(&rect), 2);
  } else {
    position |= SWP_NOMOVE | SWP_NOSIZE;
  }
  return SetWindowPos(info->hDlg, NULL, rect.left, rect.top, rect.right - rect.left,
                      rect.bottom - rect.top, position);
}

// A desktop has no input panel: typing comes from the keyboard, so showing or hiding it does
// nothing and succeeds. Other flags are refused as on the device.
BOOL WINAPI SipShowIM(DWORD flags) {
  if (flags != SIPF_ON && flags != SIPF_OFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}
