#include "tasks/bring_forward.h"

#include "app/app_state.h"
#include "tasks/task_scroll.h"

void BringSystemForward() {
  ResetTaskScroll(AppState.MainWindow);
  // The lowest bit asks for the window to come forward together with the windows it owns.
  HWND launcherAndOwned =
      reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(AppState.LauncherWindow) | 1);
  SetForegroundWindow(launcherAndOwned);
  ShowWindow(AppState.LauncherWindow, SW_SHOW);
  UpdateWindow(AppState.MainWindow);
}
