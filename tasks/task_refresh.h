// The task list: one IconItem for every visible, titled top-level window of another program,
// each with a tray icon of its own (ids 5001..5200). A refresh keeps the tasks whose windows
// are still there, removes the others with their tray icons and appends the new ones.
#pragma once
#include <windows.h>

#include "config/item_list.h"

// window: the main window, owner of the tray icons.
void RefreshTasks(HWND window);
// The EnumWindows callback: marks a known task seen or appends a new one. Always continues.
// param: where RefreshTasks keeps its place in the list between windows; 0 searches it whole.
BOOL CALLBACK CollectTaskWindow(HWND window, LPARAM param);
// A tray id in 5001..5200 that no task holds, drawn at random; 0 when all 200 are taken.
DWORD AllocateTrayId(const ItemList* tasks);
