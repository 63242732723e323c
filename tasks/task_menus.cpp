// Plain taps on the tray icons. The tap-and-hold menus and the taps on the task list are not
// built yet: a hold does nothing, and a tap on the list is ignored.
#include "tasks/task_menus.h"

#include "app/app_ids.h"
#include "app/app_state.h"
#include "app/main_window.h"
#include "app/shell_services.h"

namespace {

// Tray icons have no point of their own; the gesture is recognised at a fixed point.
constexpr int TrayGestureX = 120;
constexpr int TrayGestureY = 180;

IconItem* FindTaskByTrayId(UINT id) {
  const ItemList* tasks = &AppState.TaskList;
  for (UINT i = 0; i < ItemCount(tasks); i++) {
    if (ItemAt(tasks, i)->TrayId == id) return ItemAt(tasks, i);
  }
  return NULL;
}

}  // namespace

LRESULT OnTrayCallback(HWND window, WPARAM id, LPARAM mouseMessage) {
  if (mouseMessage != WM_LBUTTONDOWN) return 0;
  BOOL held = IsTapAndHold(window, TrayGestureX, TrayGestureY);
  if (id == OwnTrayId) {
    if (!held) BringSystemForward();
    return 0;
  }
  IconItem* task = FindTaskByTrayId(static_cast<UINT>(id));
  if (task == NULL) return 0;
  if (!held) {
    SetForegroundWindow(task->Window);
    SetActiveWindow(task->Window);
  }
  return 0;
}

LRESULT OnTaskListTap(HWND, LPARAM) {
  return 0;
}
