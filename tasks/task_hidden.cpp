#include "tasks/task_hidden.h"

#include "app/app_state.h"
#include "app/tray_icons.h"
#include "config/item_storage.h"

namespace {

// The first HiddenList entry with exactly this title; -1 when there is none.
int FindHiddenEntry(const WCHAR* title) {
  if (title == NULL) return -1;
  const ItemList* hidden = &AppState.HiddenList;
  for (UINT i = 0; i < ItemCount(hidden); i++) {
    const IconItem* entry = ItemAt(hidden, i);
    if (entry->Title != NULL && wcscmp(entry->Title, title) == 0) return static_cast<int>(i);
  }
  return -1;
}

void HideTask(HWND window, IconItem* task) {
  DeleteTaskTrayIcon(window, task);
  task->Hidden = 1;
  // Without a record the task is still hidden for this run, just not remembered.
  IconItem* entry = NewIconItem(NULL, task->Title, NULL);
  if (entry != NULL && !AppendItem(&AppState.HiddenList, entry)) DeleteIconItem(entry);
}

void UnhideTask(HWND window, IconItem* task) {
  int entry = FindHiddenEntry(task->Title);
  // Hidden by a title whose entry another task's unhide has used up: it stays hidden.
  if (entry < 0) return;
  DeleteItemAt(&AppState.HiddenList, static_cast<UINT>(entry));
  AddTaskTrayIcon(window, task);
  task->Hidden = 0;
}

}  // namespace

void SetTaskHidden(HWND window, IconItem* task, BYTE hidden) {
  if (task == NULL || (task->Hidden != 0) == (hidden != 0)) return;
  if (hidden) {
    HideTask(window, task);
  } else {
    UnhideTask(window, task);
  }
}

void ToggleTaskHidden(HWND window, IconItem* task) {
  if (task == NULL) return;
  SetTaskHidden(window, task, task->Hidden ? 0 : 1);
}

void UnhideAllTasks(HWND window) {
  const ItemList* tasks = &AppState.TaskList;
  for (UINT i = 0; i < ItemCount(tasks); i++) SetTaskHidden(window, ItemAt(tasks, i), 0);
  SaveHiddenList();
}

void SaveHiddenList() {
  SaveItemList(&AppState.HiddenList, TEXT("H"), 0);
}
