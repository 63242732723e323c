#include "app/commands.h"

#include "app/app_state.h"
#include "resources/resource.h"

namespace {

// Every command closes the open modeless dialog first, so that its closing steps (which apply
// and save its values) run before the command.
void CloseOpenDialog() {
  if (AppState.OpenDialog == NULL) return;
  DestroyWindow(AppState.OpenDialog);
  AppState.OpenDialog = NULL;
}

}  // namespace

LRESULT OnCommand(HWND window, WPARAM wParam, LPARAM lParam) {
  CloseOpenDialog();
  switch (LOWORD(wParam)) {
    case IDM_EXIT:
      // lParam 1 marks the close request as the program's own; the main window accepts it.
      PostMessageW(AppState.MainWindow, WM_CLOSE, 0, 1);
      return 0;
    default: return DefWindowProcW(window, WM_COMMAND, wParam, lParam);
  }
}
