// The icons of a record: how it finds them, from the program file (running programs), from the
// shell (launcher items and hidden entries), else from a few words of its title; and how it
// gives up the icons it owns. The record's other parts (icon_item.cpp) call on this file, never
// the other way round.
#include <windows.h>

#include <shellapi.h>

#include "app/app_state.h"
#include "launcher/icon_item.h"

namespace {

BOOL EndsWithNoCase(const WCHAR* text, const WCHAR* suffix) {
  size_t length = wcslen(text);
  size_t suffixLength = wcslen(suffix);
  return length >= suffixLength && _wcsicmp(text + length - suffixLength, suffix) == 0;
}

// The file whose icons stand for a running program's Path, written into file (MAX_PATH units).
// FALSE when Path is a shortcut whose target cannot be read.
BOOL ChooseIconFile(const WCHAR* path, WCHAR* file) {
  if (!EndsWithNoCase(path, TEXT(".lnk"))) {
    wcsncpy(file, path, MAX_PATH - 1);
    file[MAX_PATH - 1] = 0;
    return TRUE;
  }
  file[0] = 0;
  if (!SHGetShortcutTarget(path, file, MAX_PATH)) return FALSE;
  file[MAX_PATH - 1] = 0;
  WCHAR* exe = wcsstr(file, TEXT(".exe"));
  if (exe != NULL) {
    exe[4] = 0;  // arguments and anything behind the program name fall away
  } else if (wcsncmp(file, TEXT(":MSIM"), 5) == 0) {
    wcscpy(file, TEXT("\\Windows\\instmsgr.exe"));
  } else if (wcsncmp(file, TEXT(":MSPIMG"), 7) == 0) {
    wcscpy(file, TEXT("\\Windows\\pimg.exe"));
  }
  return TRUE;
}

// Running programs: icons extracted from the program file. FALSE when no file could be named.
BOOL ExtractProgramIcons(IconItem* item) {
  WCHAR file[MAX_PATH];
  if (!ChooseIconFile(item->Path, file)) return FALSE;
  HICON large = NULL;
  HICON small = NULL;
  ExtractIconExW(file, 0, &large, &small, 1);
  if (large != NULL) item->LargeIcon = large;
  if (small != NULL) item->SmallIcon = small;
  return TRUE;
}

// Launcher items and hidden entries: the shell's icons for the file (it resolves shortcuts).
void QueryShellIcons(IconItem* item) {
  SHFILEINFO info;
  memset(&info, 0, sizeof(info));
  SHGetFileInfo(item->Path, FILE_ATTRIBUTE_NORMAL, &info, sizeof(info),
                SHGFI_ICON | SHGFI_SMALLICON);
  if (info.hIcon != NULL) item->SmallIcon = info.hIcon;
  memset(&info, 0, sizeof(info));
  SHGetFileInfo(item->Path, FILE_ATTRIBUTE_NORMAL, &info, sizeof(info), SHGFI_ICON);
  if (info.hIcon != NULL) item->LargeIcon = info.hIcon;
}

void ApplyTitleRules(IconItem* item) {
  const SharedIcons& shared = AppState.Icons;
  const WCHAR* title = item->Title;
  if (title == NULL) return;
  if (wcsstr(title, TEXT("Contacts")) != NULL) {
    item->Icon = shared.ContactsIcon;
  } else if (wcsstr(title, TEXT("Tasks")) != NULL) {
    item->Icon = shared.TasksIcon;
  } else if (wcsstr(title, TEXT("Calendar")) != NULL) {
    item->Icon = shared.CalendarIcon;
  } else if (wcsstr(title, TEXT("Help")) != NULL) {
    item->Icon = shared.HelpIcon;
  }
}

}  // namespace

void DropItemIcons(IconItem* item) {
  HICON defaultIcon = AppState.Icons.DefaultIcon;
  if (item->OwnsIcons) {
    if (item->SmallIcon != defaultIcon) DestroyIcon(item->SmallIcon);
    // The two handles are distinct on the device; never destroy one handle twice.
    if (item->LargeIcon != defaultIcon && item->LargeIcon != item->SmallIcon) {
      DestroyIcon(item->LargeIcon);
    }
  }
  item->OwnsIcons = 0;
  item->SmallIcon = defaultIcon;
  item->LargeIcon = defaultIcon;
  item->Icon = defaultIcon;
}

HICON ResolveItemIcon(IconItem* item) {
  DropItemIcons(item);
  if (item->Path == NULL) return item->Icon;
  if (item->Window != NULL) {
    if (!ExtractProgramIcons(item)) return item->Icon;
  } else {
    QueryShellIcons(item);
  }
  HICON defaultIcon = AppState.Icons.DefaultIcon;
  if (AppState.Icons.HighDpi) {
    item->Icon = item->LargeIcon != defaultIcon ? item->LargeIcon : item->SmallIcon;
  } else {
    item->Icon = item->SmallIcon;
  }
  if (item->Icon != defaultIcon) {
    item->OwnsIcons = 1;
    return item->Icon;
  }
  // The chosen size was not obtained; an icon of the other size that was obtained is not used,
  // so it is destroyed here rather than left without an owner.
  item->OwnsIcons = 1;
  DropItemIcons(item);
  ApplyTitleRules(item);
  return item->Icon;
}
