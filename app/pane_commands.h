// The launcher's panes as the menu bar offers them: switching with the pane buttons and the
// View-menu entries, and adding a pane.
#pragma once
#include <windows.h>

// Makes pane current and presses its menu-bar button only.
void SelectPane(DWORD pane);
// The View menu's "Add New Pane": a pane titled "New Pane" becomes the last and current one,
// with its button shown and pressed and its entry on top of the View menu; at six panes only
// the box "Maximum of 6 panes is reached" (FALSE).
BOOL AddNewPane();
