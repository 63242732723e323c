// The Add Icon dialog's listing: the folders and the files matching the filter of BrowseFolder,
// with their icons, folders first; and what a tap on an entry does.
#pragma once
#include <commctrl.h>
#include <windows.h>

// Lists BrowseFolder with BrowseFilter into the dialog's list; an unreadable folder lists nothing.
void FillFileList(HWND dialog);
// LVN_ITEMCHANGED: a folder is entered, a file fills the File and Title fields.
void OnFileListNotify(HWND dialog, const NMHDR* notification);

// The order of the listing, as item data: the group (folders before files) above the first
// three UTF-16 units of the name (units past its end count as 0).
LPARAM FileSortKey(const WCHAR* name, BOOL isFolder);
// Folders first, then by the first three units in unsigned order: -1, 0 or 1.
int CALLBACK CompareFileSortKeys(LPARAM first, LPARAM second, LPARAM unused);
