#include "launcher/add_icon_dialog.h"

#include "app/app_state.h"
#include "app/dialog_templates.h"

// Only opens and closes for now: the listing and adding come with the dialog's own handlers.
BOOL AddIconProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
    DestroyWindow(dialog);
    AppState.OpenDialog = nullptr;
    return TRUE;
  }
  return FALSE;
}

void OpenAddIconDialog() {
  AppState.OpenDialog = CreateDialogFromTemplate(IDD_ADD_ICON, AppState.MainWindow, AddIconProc);
}
