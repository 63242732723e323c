// IconItem: the one record behind every icon-bearing entry: a running program (task), a
// remembered hidden program, a launcher item. A record owns its Title and Path copies and, when
// OwnsIcons is 1, its SmallIcon and LargeIcon. The five fallback icons are shared by all records.
#pragma once
#include <windows.h>

// The refresh mark of a task (tasks/task_refresh.cpp).
enum TaskMarkValue : DWORD {
  MarkNew = 0,    // created by the current enumeration
  MarkSeen = 1,   // its window was found again
  MarkStale = 2,  // set before the enumeration; still 2 afterwards: the window is gone
};

struct IconItem {
  HWND Window;  // a running program's top-level window; 0 for launcher and hidden entries
  HICON Icon;   // the icon drawn: SmallIcon, LargeIcon or a shared icon
  HICON SmallIcon;
  HICON LargeIcon;
  BYTE Hidden;                // tasks: 1 when the program is hidden
  DWORD TaskMark;             // tasks: a TaskMarkValue
  WCHAR* Title;               // owned, or null
  WCHAR* Path;                // owned, or null
  const WCHAR* ReservedText;  // a shared empty text
  DWORD TrayId;    // tasks: 5001..5200, 0 until given; path-less launcher items: applet number
  BYTE OwnsIcons;  // 1: SmallIcon and LargeIcon belong to this record
};

// The shared fallback icons and the display's density, process-wide (kept in AppState).
struct SharedIcons {
  HICON DefaultIcon;
  HICON CalendarIcon;
  HICON ContactsIcon;
  HICON TasksIcon;
  HICON HelpIcon;
  BYTE HighDpi;  // 1 when the display driver reports 192 logical pixels per inch
  BYTE Loaded;   // the icons were loaded (or tried) once; not tried again in this run
};

// Fills a record that the caller allocated; title and path may be null. Returns the record.
IconItem* InitIconItem(IconItem* item, HWND window, const WCHAR* title, const WCHAR* path);
// Frees Title and Path, destroys owned icons (never DefaultIcon); does not free the record.
void ReleaseIconItem(IconItem* item);
// Destroys the icons the record owns and points all three icon fields at DefaultIcon.
void DropItemIcons(IconItem* item);
void SetItemTitle(IconItem* item, const WCHAR* text);
void SetItemPath(IconItem* item, const WCHAR* text);
// Resolves Icon (and SmallIcon, LargeIcon) from Window, Path and Title; returns Icon.
HICON ResolveItemIcon(IconItem* item);
BOOL HasDefaultIcon(const IconItem* item);
void LoadSharedIcons();
// Destroys the five shared icons at shutdown, after every record has been released (records
// compare their icons with DefaultIcon when they are released).
void ReleaseSharedIcons();

// A record allocated on the heap and initialised; null when it cannot be allocated, in which
// case nothing may be appended to any list.
IconItem* NewIconItem(HWND window, const WCHAR* title, const WCHAR* path);
// ReleaseIconItem, then frees the record.
void DeleteIconItem(IconItem* item);
