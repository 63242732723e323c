// The shortcut in the device's StartUp folder that starts the program again after a soft reset.
#pragma once
#include <windows.h>

// Creates "<StartUp folder>\<title>.lnk" pointing at the program itself (its path in quotes,
// then the argument S) when enable is set, replacing a shortcut already there; otherwise deletes
// it. FALSE when the folder, the program's path or the file could not be had.
BOOL UpdateStartupShortcut(HWND owner, BOOL enable, LPCWSTR title);
