// The Pane Settings dialog: the height in icon rows and the title of the pane it was opened
// for, and "Delete Pane". Modeless, full screen, held in OpenDialog. Height and title are
// applied and saved when it closes, however it closes; "Delete Pane" acts at once and closes it.
#pragma once
#include <windows.h>

INT_PTR CALLBACK PaneSettingsDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Opens the dialog for the current pane on the main window and stores it in OpenDialog.
void OpenPaneSettingsDialog();
