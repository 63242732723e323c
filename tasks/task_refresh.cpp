#include "tasks/task_refresh.h"

#include <stdlib.h>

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

// Where the search for the next enumerated window's task starts. Windows are enumerated in
// z-order, which seldom changes between two refreshes, and tasks were appended in that order:
// the window sought usually holds the slot after the last one found, so a steady refresh costs
// one comparison per window rather than a walk of the whole list.
struct TaskScan {
  UINT Next;
};

// The task of a window, searched from where the scan found the last one, round to the start.
IconItem* FindTaskFromScanPoint(HWND window, TaskScan* scan) {
  const ItemList* tasks = &AppState.TaskList;
  UINT count = ItemCount(tasks);
  UINT start = scan->Next < count ? scan->Next : 0;
  for (UINT step = 0; step < count; step++) {
    UINT index = start + step < count ? start + step : start + step - count;
    IconItem* task = ItemAt(tasks, index);
    if (task->Window == window) {
      scan->Next = index + 1;
      return task;
    }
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
  TaskScan scan = {0};
  EnumWindows(CollectTaskWindow, reinterpret_cast<LPARAM>(&scan));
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

BOOL CALLBACK CollectTaskWindow(HWND window, LPARAM param) {
  if (!IsWindowVisible(window)) return TRUE;
  TaskScan* scan = reinterpret_cast<TaskScan*>(param);
  TaskScan fromStart = {0};
  IconItem* known = FindTaskFromScanPoint(window, scan != NULL ? scan : &fromStart);
  if (known != NULL) {
    known->TaskMark = MarkSeen;
    return TRUE;
  }
  IconItem* task = ReadTaskWindow(window);
  if (task != NULL && !AppendItem(&AppState.TaskList, task)) DeleteIconItem(task);
  return TRUE;
}
