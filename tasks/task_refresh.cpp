#include "tasks/task_refresh.h"

#include "app/app_ids.h"
#include "app/app_state.h"
#include "app/tray_icons.h"
#include "tasks/task_window.h"

namespace {

constexpr int MaxRandomDraws = 1000;

BOOL TitleIsHidden(const WCHAR* title) {
  if (title == NULL) return FALSE;
  const ItemList* hidden = &AppState.HiddenList;
  for (UINT i = 0; i < ItemCount(hidden); i++) {
    const IconItem* entry = ItemAt(hidden, i);
    if (entry->Title != NULL && wcscmp(entry->Title, title) == 0) return TRUE;
  }
  return FALSE;
}

// A task found new: its tray id, its hidden state from HiddenList, its tray icon.
void AdmitNewTask(HWND window, IconItem* task) {
  task->TrayId = AllocateTrayId(&AppState.TaskList);
  if (TitleIsHidden(task->Title)) task->Hidden = 1;
  if (!task->Hidden) AddTaskTrayIcon(window, task);
}

IconItem* FindTaskByWindow(HWND window) {
  const ItemList* tasks = &AppState.TaskList;
  for (UINT i = 0; i < ItemCount(tasks); i++) {
    if (ItemAt(tasks, i)->Window == window) return ItemAt(tasks, i);
  }
  return NULL;
}

}  // namespace

DWORD AllocateTrayId(const ItemList* tasks) {
  BYTE taken[TaskTrayIdCount];
  memset(taken, 0, sizeof(taken));
  UINT takenCount = 0;
  for (UINT i = 0; i < ItemCount(tasks); i++) {
    DWORD id = ItemAt(tasks, i)->TrayId;
    if (id >= FirstTaskTrayId && id < FirstTaskTrayId + TaskTrayIdCount &&
        !taken[id - FirstTaskTrayId]) {
      taken[id - FirstTaskTrayId] = 1;
      takenCount++;
    }
  }
  // With every id held, drawing again would never end: the task stays without a tray icon.
  if (takenCount == TaskTrayIdCount) return 0;
  for (int draw = 0; draw < MaxRandomDraws; draw++) {
    UINT candidate = static_cast<UINT>(abs(rand())) % TaskTrayIdCount;
    if (!taken[candidate]) return FirstTaskTrayId + candidate;
  }
  // Only a few ids are free and the draws kept missing them: take the first free one.
  for (UINT i = 0; i < TaskTrayIdCount; i++) {
    if (!taken[i]) return FirstTaskTrayId + i;
  }
  return 0;
}

void RefreshTasks(HWND window) {
  ItemList* tasks = &AppState.TaskList;
  for (UINT i = 0; i < ItemCount(tasks); i++) ItemAt(tasks, i)->TaskMark = MarkStale;
  EnumWindows(CollectTaskWindow, 0);
  for (UINT i = 0; i < ItemCount(tasks);) {
    IconItem* task = ItemAt(tasks, i);
    if (task->TaskMark == MarkStale) {
      if (!task->Hidden) DeleteTaskTrayIcon(window, task);
      DeleteItemAt(tasks, i);
      continue;
    }
    if (task->TaskMark == MarkNew) AdmitNewTask(window, task);
    i++;
  }
}

BOOL CollectTaskWindow(HWND window, LPARAM) {
  if (!IsWindowVisible(window)) return TRUE;
  IconItem* known = FindTaskByWindow(window);
  if (known != NULL) {
    known->TaskMark = MarkSeen;
    return TRUE;
  }
  IconItem* task = ReadTaskWindow(window);
  if (task != NULL && !AppendItem(&AppState.TaskList, task)) DeleteIconItem(task);
  return TRUE;
}
