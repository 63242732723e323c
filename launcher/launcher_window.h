// The launcher window: the gauge strip and the icon grid of the current pane, below the task
// list.
#pragma once
#include <windows.h>

BOOL LauncherProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
