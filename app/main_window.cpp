#include "app/main_window.h"

#include "app/app_ids.h"
#include "app/app_state.h"
#include "app/commands.h"
#include "tasks/task_menus.h"
#include "tasks/task_scroll.h"

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return OnMainCreate(window);
    case WM_DESTROY: return OnMainDestroy();
    case WM_ACTIVATE: return OnMainActivate(wParam, lParam);
    case WM_PAINT: return OnMainPaint(window);
    case WM_CLOSE: return OnMainClose(window, lParam);
    case WM_NOTIFY: return OnMainNotify(lParam);
    case WM_KEYDOWN: return OnMainKeyDown(window, wParam);
    case WM_COMMAND: return OnCommand(window, wParam, lParam);
    case WM_TIMER: return OnMainTimer(window, wParam);
    case WM_VSCROLL: return ScrollTaskList(window, wParam);
    case WM_LBUTTONDOWN: return OnTaskListTap(window, lParam);
    case TrayCallbackMessage: return OnTrayCallback(window, wParam, lParam);
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT OnMainDestroy() {
  DestroyWindow(AppState.MenuBar);
  return 0;
}

void MinimizeAllTasks() {
  for (UINT i = 0; i < ItemCount(&AppState.TaskList); i++) {
    ShowWindow(ItemAt(&AppState.TaskList, i)->Window, SW_MINIMIZE);
  }
}
