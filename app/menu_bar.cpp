#include "app/menu_bar.h"

#include <windows.h>

#include <aygshell.h>
#include <commctrl.h>
#include <stdio.h>

#include "app/app_state.h"
#include "resources/resource.h"

namespace {

// The tool tips in button order: none for View and Tools, then the pane titles themselves.
void SetMenuBarTips(HWND menuBar) {
  static const WCHAR kNoTip[] = TEXT("");
  AppState.MenuBarTips[0] = kNoTip;
  AppState.MenuBarTips[1] = kNoTip;
  for (int i = 0; i < MaxPanes; i++) AppState.MenuBarTips[2 + i] = AppState.Settings.PaneTitles[i];
  SendMessageW(menuBar, TB_SETTOOLTIPS, MenuBarButtonCount,
               reinterpret_cast<LPARAM>(AppState.MenuBarTips));
}

// The shell library's export number 9, called once after the menu bar is made; nothing
// depends on it.
void CallShellExport9() {
  HMODULE shellLibrary = LoadLibraryW(TEXT("aygshell.dll"));
  if (shellLibrary == NULL) return;
  FARPROC export9 = GetProcAddressW(shellLibrary, MAKEINTRESOURCE(9));
  if (export9 != NULL) export9();
}

}  // namespace

HWND BuildMenuBar(HWND window) {
  SHMENUBARINFO info;
  memset(&info, 0, sizeof(info));
  info.cbSize = sizeof(info);
  info.hwndParent = window;
  info.nToolBarId = IDR_MENUBAR;
  info.hInstRes = AppState.Instance;
  info.nBmpId = IDB_PANE_BUTTONS;
  info.cBmpImages = PANE_BUTTON_IMAGE_COUNT;
  if (!SHCreateMenuBar(&info)) {
    MessageBoxW(AppState.MainWindow, TEXT("SHCreateMenuBar Error"), AppState.WindowTitle, MB_OK);
    return NULL;
  }
  CallShellExport9();
  SetMenuBarTips(info.hwndMB);
  return info.hwndMB;
}

void InsertPaneMenuEntry(HMENU menu, int pane) {
  WCHAR text[48];
  _snwprintf(text, 48, TEXT("%d. %s"), pane + 1, AppState.Settings.PaneTitles[pane]);
  text[47] = 0;
  InsertMenuW(menu, 0, MF_BYPOSITION, IDM_PANE_SETTINGS_FIRST + pane, text);
}
