// The Add Icon dialog's listing: the folders and the files matching the filter of BrowseFolder,
// with their icons, folders first; and what a tap on an entry does.
#pragma once
#include <windows.h>

#include <commctrl.h>

// Lists BrowseFolder with BrowseFilter into the dialog's list; an unreadable folder lists nothing.
void FillFileList(HWND dialog);
// LVN_ITEMCHANGED: a folder is entered, a file fills the File and Title fields.
void OnFileListNotify(HWND dialog, const NMHDR* notification);

// Where an entry goes in the listing: its group (0 a folder, 1 a file), then the first three
// UTF-16 units of its name (units past its end count as 0), each compared in unsigned order.
struct FileSortKey {
  WORD group;
  WCHAR units[3];
};
FileSortKey MakeFileSortKey(const WCHAR* name, BOOL isFolder);

// LVM_SORTITEMS' comparison. Each item's data is the index of its key in the array of
// FileSortKey that keys points to, so that item data stays within the 32 bits of an LPARAM on a
// device. Group first, then the units in turn: -1, 0 or 1.
int CALLBACK CompareFileEntries(LPARAM first, LPARAM second, LPARAM keys);
