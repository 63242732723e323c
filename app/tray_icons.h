// Notification-tray icons of the main window: 5000 the program's own, 5001..5200 the tasks'.
// Each reports stylus events to the main window with TrayCallbackMessage.
#pragma once
#include <windows.h>

#include <shellapi.h>

#include "launcher/icon_item.h"

// action is NIM_ADD or NIM_DELETE; icon may be 0 (a delete passes none). The tip is cut to 63
// units. TRUE when the shell accepted the request.
BOOL SetTrayIcon(HWND window, DWORD action, UINT id, HICON icon, LPCWSTR tip);
// A task's own icon, by its tray id. A task that got no tray id has no icon: nothing is asked.
void AddTaskTrayIcon(HWND window, const IconItem* task);
void DeleteTaskTrayIcon(HWND window, const IconItem* task);
