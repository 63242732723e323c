// Taps and tap-and-holds on the tray icons and on the task list. A tap-and-hold opens a popup
// menu; the task it concerns is looked up again by its window when the menu closes, since the
// refresh timer runs while the menu is open and may have removed it: an entry for a task that
// has gone does nothing.
#pragma once
#include <windows.h>

// TrayCallbackMessage: id is the tray id, mouseMessage the stylus event. Returns 0.
LRESULT OnTrayCallback(HWND window, WPARAM id, LPARAM mouseMessage);
// A stylus-down in the main window's client area (x low 16 bits, y high 16 bits). Returns 0.
LRESULT OnTaskListTap(HWND window, LPARAM position);
