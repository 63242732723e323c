// The shell menu bar of the main window: the View and Tools drop-down menus and one button per
// launcher pane (commands 40076..40081).
#pragma once
#include <windows.h>

// Makes the menu bar from resource 102 and bitmap 150; its window, or 0 after showing
// "SHCreateMenuBar Error".
HWND BuildMenuBar(HWND window);
// Inserts pane's View-menu entry ("%d. %s", command 40067 + pane) at the top of menu.
void InsertPaneMenuEntry(HMENU menu, int pane);
