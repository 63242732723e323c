// The Add Icon dialog: browses the device's folders and adds a program or shortcut, under a title
// the user types, to the current launcher pane. Modeless, full screen, held in OpenDialog.
#pragma once
#include <windows.h>

INT_PTR CALLBACK AddIconProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Opens the dialog on the main window and stores it in OpenDialog.
void OpenAddIconDialog();
