#include "tasks/task_menus.h"

#include "app/app_ids.h"
#include "app/app_state.h"
#include "app/shell_services.h"
#include "config/item_storage.h"
#include "config/popup_menu.h"
#include "config/wait_cursor.h"
#include "resources/resource.h"
#include "tasks/bring_forward.h"
#include "tasks/task_hidden.h"
#include "tasks/task_menu_items.h"
#include "tasks/task_paint.h"
#include "tasks/task_refresh.h"
#include "tasks/task_tap.h"

namespace {

// Tray icons have no point of their own; the gesture is recognised at a fixed point, and the
// menus open at fixed screen points.
constexpr int TrayGestureX = 120;
constexpr int TrayGestureY = 180;
constexpr int ProgramMenuX = 170;
constexpr int ProgramMenuY = 160;
constexpr int TaskTrayMenuX = 170;
constexpr int TaskTrayMenuY = 220;

IconItem* FindTaskByTrayId(UINT id) {
  const ItemList* tasks = &AppState.TaskList;
  for (UINT i = 0; i < ItemCount(tasks); i++) {
    if (ItemAt(tasks, i)->TrayId == id) return ItemAt(tasks, i);
  }
  return NULL;
}

// The listed task with this window now; null when it has left the list.
IconItem* FindTaskStillListed(HWND taskWindow) {
  const ItemList* tasks = &AppState.TaskList;
  for (UINT i = 0; i < ItemCount(tasks); i++) {
    if (ItemAt(tasks, i)->Window == taskWindow) return ItemAt(tasks, i);
  }
  return NULL;
}

void BringTaskForward(const IconItem* task) {
  SetForegroundWindow(task->Window);
  SetActiveWindow(task->Window);
}

void HideOrUnhide(HWND window, IconItem* task) {
  ToggleTaskHidden(window, task);
  SaveHiddenList();
}

void ShowProgramMenu(HWND window) {
  HMENU menu = BuildProgramMenu();
  // Without TPM_RETURNCMD the choice reaches the main window as WM_COMMAND.
  TrackPopupMenuEx(menu, 0, ProgramMenuX, ProgramMenuY, window, NULL);
  DestroyMenu(menu);
}

void OnTaskTrayHold(HWND window, HWND taskWindow) {
  UINT chosen = ChooseFromMenu(BuildTaskTrayMenu(FindTaskStillListed(taskWindow)), TaskTrayMenuX,
                               TaskTrayMenuY, window);
  IconItem* task = FindTaskStillListed(taskWindow);
  if (task == NULL) return;
  switch (chosen) {
    case IDM_TASK_TITLE: BringTaskForward(task); break;
    case IDM_TASK_HIDE: HideOrUnhide(window, task); break;
    case IDM_TASK_STOP: PostMessageW(task->Window, WM_CLOSE, 0, 0); break;
    default: break;
  }
}

// A launcher item for the task at the end of the current pane, which is saved at once.
void AddToLauncher(const IconItem* task) {
  DWORD pane = AppState.Settings.CurrentPane;
  ItemList* list = pane < MaxPanes ? AppState.PaneLists[pane] : NULL;
  if (list == NULL) return;
  IconItem* item = NewIconItem(NULL, task->Title, task->Path);
  if (item == NULL) return;
  if (!AppendItem(list, item)) {
    DeleteIconItem(item);
    return;
  }
  // The launcher paints only when sent WM_PAINT; the new icon shows at once.
  SendMessageW(AppState.LauncherWindow, WM_PAINT, 0, 0);
  SaveItemList(list, TEXT("L"), static_cast<int>(pane));
}

void UnhideAllFromList(HWND window) {
  ShowWaitCursor();
  UnhideAllTasks(window);
  RefreshTasks(window);
  PaintTaskList();
  HideWaitCursor();
}

// Entries that concern the task under the stylus; nothing when it has left the list.
void ActOnListTask(HWND window, UINT chosen, HWND taskWindow) {
  IconItem* task = taskWindow != NULL ? FindTaskStillListed(taskWindow) : NULL;
  if (task == NULL) return;
  switch (chosen) {
    case IDM_TASK_TITLE: BringTaskForward(task); break;
    case IDM_TASK_HIDE: HideOrUnhide(window, task); break;
    case IDM_TASK_STOP: CloseTaskAndRefresh(task->Window); break;
    case IDM_TASK_ADD_TO_LAUNCHER: AddToLauncher(task); break;
    default: break;
  }
}

void OnTaskListHold(HWND window, int x, int y, LONG hit) {
  const IconItem* task = hit >= 0 ? ItemAt(&AppState.TaskList, static_cast<UINT>(hit)) : NULL;
  HWND taskWindow = task != NULL ? task->Window : NULL;
  // The tap's client coordinates place the menu as they are.
  UINT chosen = ChooseFromMenu(BuildTaskListMenu(task), x, y, window);
  switch (chosen) {
    case 0: return;
    // These go through command handling, which closes an open dialog first.
    case IDM_SETTINGS:
    case IDM_STOP_ALL: SendMessageW(window, WM_COMMAND, chosen, 0); return;
    case IDM_UNHIDE_ALL: UnhideAllFromList(window); return;
    default: ActOnListTask(window, chosen, taskWindow); return;
  }
}

}  // namespace

LRESULT OnTrayCallback(HWND window, WPARAM id, LPARAM mouseMessage) {
  if (mouseMessage != WM_LBUTTONDOWN) return 0;
  BOOL held = IsTapAndHold(window, TrayGestureX, TrayGestureY);
  if (id == OwnTrayId) {
    if (held) {
      ShowProgramMenu(window);
    } else {
      BringSystemForward();
    }
    return 0;
  }
  const IconItem* task = FindTaskByTrayId(static_cast<UINT>(id));
  if (task == NULL) return 0;
  if (held) {
    OnTaskTrayHold(window, task->Window);
  } else {
    BringTaskForward(task);
  }
  return 0;
}

LRESULT OnTaskListTap(HWND window, LPARAM position) {
  int x = LOWORD(position);
  int y = HIWORD(position);
  LONG hit = TapTaskList(x, y, TRUE);
  if (!IsTapAndHold(window, x, y)) {
    TapTaskList(x, y, FALSE);
    return 0;
  }
  OnTaskListHold(window, x, y, hit);
  return 0;
}
