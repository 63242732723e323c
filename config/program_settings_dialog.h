// The Program Settings dialog: the task list's refresh period and the option flags that have
// check boxes. Modeless, full screen, held in OpenDialog. "Run at Soft Reset" acts at its tap;
// everything else is applied and saved when the dialog closes, however it closes.
#pragma once
#include <windows.h>

// The refresh field and its arrows hold the period to this range, in seconds.
constexpr UINT RefreshSecondsLowest = 1;
constexpr UINT RefreshSecondsHighest = 120;

INT_PTR CALLBACK ProgramSettingsDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Opens the dialog on the main window and stores it in OpenDialog.
void OpenProgramSettingsDialog();
