#include "tasks/task_tap.h"

#include "app/app_state.h"
#include "tasks/task_paint.h"
#include "tasks/task_refresh.h"

namespace {

LONG HitTest(int x, int y) {
  POINT point = {x, y};
  for (int i = 0; i < HitTestEntries; i++) {
    const RowHit& hit = AppState.RowHits[i];
    if (hit.id < HeaderHit) break;
    if (!PtInRect(&hit.rect, point)) continue;
    // The table describes the list at the last paint; a task that has gone since is nothing.
    if (hit.id >= static_cast<LONG>(ItemCount(&AppState.TaskList))) return EndOfHits;
    return hit.id;
  }
  return EndOfHits;
}

void SwitchTapMode() {
  AppState.Settings.Flags ^= StopMode;
  RefreshTasks(AppState.MainWindow);
  PaintTaskList();
}

}  // namespace

void CloseTaskAndRefresh(HWND taskWindow) {
  PostMessageW(taskWindow, WM_CLOSE, 0, 0);
  Sleep(CloseWaitMs);
  RefreshTasks(AppState.MainWindow);
  PaintTaskList();
}

LONG TapTaskList(int x, int y, BOOL hitOnly) {
  AppState.LastHit = EndOfHits;
  AppState.LastHit = HitTest(x, y);
  if (hitOnly) return AppState.LastHit;
  LONG hit = AppState.LastHit;
  if (hit >= 0) {
    if (IsFlagSet(StopMode)) {
      CloseTaskAndRefresh(ItemAt(&AppState.TaskList, static_cast<UINT>(hit))->Window);
    } else {
      ActivateTask(static_cast<UINT>(hit));
    }
  } else if (hit == HeaderHit) {
    SwitchTapMode();
  }
  return hit;
}

void ActivateTask(UINT index) {
  const IconItem* task = ItemAt(&AppState.TaskList, index);
  if (task == NULL) return;
  ShowWindow(AppState.MainWindow, SW_MINIMIZE);
  ShowWindow(task->Window, SW_SHOWNORMAL);
  SetForegroundWindow(task->Window);
  SetActiveWindow(task->Window);
}

void StopAllTasks() {
  const ItemList* tasks = &AppState.TaskList;
  for (UINT i = 0; i < ItemCount(tasks); i++) {
    const IconItem* task = ItemAt(tasks, i);
    if (!task->Hidden) PostMessageW(task->Window, WM_CLOSE, 0, 0);
  }
}
