// The About dialog: the product's name, icon and version and the maker's line, a tap on which
// opens the maker's web page in the device's browser. Modeless, full screen, held in OpenDialog.
#pragma once
#include <windows.h>

// The maker's web page, opened by a tap on the maker's line.
extern const WCHAR MakerWebAddress[];

INT_PTR CALLBACK AboutDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Opens the dialog on the main window and stores it in OpenDialog.
void OpenAboutDialog();
