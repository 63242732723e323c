// Stylus and help requests on the launcher window.
#pragma once
#include <windows.h>

// A stylus-down on the launcher at (low word, high word of lParam) in client coordinates: the
// gauge strip's control-panel entries and the current pane's cells, tapped or held. Returns 0.
LRESULT OnLauncherTap(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The help key over the launcher: the help file's contents.
LRESULT OnLauncherHelp(HWND window);
