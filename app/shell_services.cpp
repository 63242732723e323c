#include "app/shell_services.h"

#include <windows.h>

#include <aygshell.h>
#include <commctrl.h>

#include "app/app_state.h"

HMENU GetMenuBarSubMenu(UINT buttonCommand) {
  return reinterpret_cast<HMENU>(
      SendMessageW(AppState.MenuBar, SHCMBM_GETSUBMENU, 0, static_cast<LPARAM>(buttonCommand)));
}

void HideMenuBarButton(UINT buttonCommand, BOOL hide) {
  SendMessageW(AppState.MenuBar, TB_HIDEBUTTON, buttonCommand, hide ? 1 : 0);
}

void PressMenuBarButton(UINT buttonCommand, BOOL pressed) {
  SendMessageW(AppState.MenuBar, TB_PRESSBUTTON, buttonCommand, pressed ? 1 : 0);
}

BOOL IsTapAndHold(HWND client, int x, int y) {
  SHRGINFO info;
  memset(&info, 0, sizeof(info));
  info.cbSize = sizeof(info);
  info.hwndClient = client;
  info.ptDown.x = x;
  info.ptDown.y = y;
  info.dwFlags = SHRG_RETURNCMD;
  return SHRecognizeGesture(&info) == GN_CONTEXTMENU;
}

void InitFullScreenDialog(HWND dialog) {
  SHINITDLGINFO info;
  memset(&info, 0, sizeof(info));
  info.dwMask = SHIDIM_FLAGS;
  info.hDlg = dialog;
  info.dwFlags = SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN;
  SHInitDialog(&info);
}
