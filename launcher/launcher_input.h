// Stylus and help requests on the launcher window.
#pragma once
#include <windows.h>

// A stylus-down on the launcher. Taps on the launcher are not acted on yet: returns 0.
LRESULT OnLauncherTap(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The help key over the launcher. No help viewer is started yet: answered without effect.
LRESULT OnLauncherHelp(HWND window);
