// A popup menu whose choice comes back to the caller, for the tap-and-hold menus of the task
// list, the tray icons and the launcher.
#pragma once
#include <windows.h>

// Shows the menu at (x, y) and destroys it; returns the chosen id, 0 when nothing was chosen.
UINT ChooseFromMenu(HMENU menu, int x, int y, HWND window);
