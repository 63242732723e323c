// Paint, activation, close, title-bar notification, timer and key handling of the main window.
#include "app/app_ids.h"
#include "app/app_state.h"
#include "app/main_window.h"
#include "app/notification_led.h"
#include "app/shell_services.h"
#include "app/tray_icons.h"
#include "launcher/launcher_window.h"
#include "resources/resource.h"
#include "tasks/bring_forward.h"
#include "tasks/task_paint.h"
#include "tasks/task_refresh.h"
#include "tasks/task_scroll.h"

LRESULT OnMainPaint(HWND window) {
  const Settings& settings = AppState.Settings;
  for (DWORD i = 0; i < settings.PaneCount && i < MaxPanes; i++) {
    PressMenuBarButton(IDM_PANE_FIRST + i, i == settings.CurrentPane);
  }
  int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  int captionHeight = GetSystemMetrics(SM_CYCAPTION);
  int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  // The bottom edge meets the launcher's top edge; the menu bar lies under the launcher.
  int height = screenHeight - captionHeight - IconLineHeight * CurrentPaneLines() -
               LauncherBaseHeight - MenuBarHeight;
  MoveWindow(window, 0, captionHeight, screenWidth, height, FALSE);
  RefreshTasks(window);
  PaintTaskList();
  SendMessageW(AppState.LauncherWindow, WM_PAINT, 0, 0);
  return 0;
}

LRESULT OnMainActivate(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) != WA_INACTIVE) return 0;
  if (lParam == 0 && AppState.OpenDialog != NULL) {
    DestroyWindow(AppState.OpenDialog);
    AppState.OpenDialog = NULL;
  }
  MinimizeAllTasks();
  return 0;
}

LRESULT OnMainClose(HWND window, LPARAM lParam) {
  // Close requests from others carry 0 and are refused: only the Exit command ends the program.
  if (lParam == 0) return 0;
  ItemList* tasks = &AppState.TaskList;
  for (UINT i = 0; i < ItemCount(tasks); i++) {
    const IconItem* task = ItemAt(tasks, i);
    if (!task->Hidden) DeleteTaskTrayIcon(window, task);
  }
  ClearItemList(tasks);
  SetTrayIcon(window, NIM_DELETE, OwnTrayId, NULL, AppState.WindowTitle);
  PostQuitMessage(0);
  return 0;
}

LRESULT OnMainNotify(LPARAM lParam) {
  const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
  DWORD notificationId = AppState.TitleBarNotification.dwID;
  // Without a title-bar notification the record's id is 0; no sender then speaks for it.
  if (header == NULL || notificationId == 0 || header->idFrom != notificationId) return 0;
  if (AppState.SkipFirstNotify) {
    AppState.SkipFirstNotify = 0;
    return -1;
  }
  if (!IsFlagSet(MinimizeAllMode) && GetForegroundWindow() != AppState.LauncherWindow) {
    BringSystemForward();
    return -1;
  }
  MinimizeAllTasks();
  ShowWindow(AppState.LauncherWindow, SW_HIDE);
  ShowWindow(AppState.MainWindow, SW_MINIMIZE);
  return -1;
}

LRESULT OnMainTimer(HWND window, WPARAM timerId) {
  if (timerId == RefreshTimer) {
    RefreshTasks(window);
    RefreshBatteryGauge(AppState.LauncherWindow);
    return 0;
  }
  KillTimer(window, timerId);
  if (timerId == LedOffTimer) SetNotificationLed(0, 0);
  return 0;
}

LRESULT OnMainKeyDown(HWND window, WPARAM key) {
  switch (key) {
    case VK_LEFT: return ScrollTaskList(window, SB_PAGEUP);
    case VK_UP: return ScrollTaskList(window, SB_LINEUP);
    case VK_RIGHT: return ScrollTaskList(window, SB_PAGEDOWN);
    case VK_DOWN: return ScrollTaskList(window, SB_LINEDOWN);
    default: return 0;
  }
}
