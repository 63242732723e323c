// The Add Icon dialog's two menu buttons: the Folder button (the device icon, the folder's
// name, an arrow) with its menu that climbs towards the root, and the Ext button with its menu
// of file filters. Both labels read "Show" while their menu is open.
#pragma once
#include <windows.h>

// Draws button IDC_FOLDER_BUTTON or IDC_FILTER_BUTTON through its own device context.
void DrawMenuButton(HWND dialog, int id);
// Shows the folder menu; a chosen level becomes BrowseFolder and is listed.
void OnFolderMenu(HWND dialog);
// Shows the filter menu; a chosen filter becomes BrowseFilter and is listed.
void OnFilterMenu(HWND dialog);
