// Taps and tap-and-holds on the tray icons and on the task list.
#pragma once
#include <windows.h>

// TrayCallbackMessage: id is the tray id, mouseMessage the stylus event. Returns 0.
LRESULT OnTrayCallback(HWND window, WPARAM id, LPARAM mouseMessage);
// A stylus-down in the main window's client area (x low 16 bits, y high 16 bits). Returns 0.
LRESULT OnTaskListTap(HWND window, LPARAM position);
