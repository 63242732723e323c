// Command handling: every WM_COMMAND of the main window, from the menu bar, the popup menus and
// the program's other windows.
#pragma once
#include <windows.h>

LRESULT OnCommand(HWND window, WPARAM wParam, LPARAM lParam);
