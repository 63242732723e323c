// Hidden tasks: a hidden program keeps running and stays listed (greyed, with a star) but has no
// tray icon. Hiding is remembered by window title in HiddenList, stored under "H" 0, so that a
// program with that title is hidden again whenever it is found anew.
#pragma once
#include <windows.h>

#include "launcher/icon_item.h"

// window: the main window, owner of the tray icons. Does not save HiddenList.
void SetTaskHidden(HWND window, IconItem* task, BYTE hidden);
void ToggleTaskHidden(HWND window, IconItem* task);
// Unhides every listed task, then saves HiddenList.
void UnhideAllTasks(HWND window);
// Writes HiddenList to the registry.
void SaveHiddenList();
