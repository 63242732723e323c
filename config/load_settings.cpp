#include "config/load_settings.h"

#include <stddef.h>

#include "app/app_state.h"
#include "config/folder_path.h"
#include "config/folder_scan.h"
#include "config/item_storage.h"

namespace {

// The Start-menu folder followed by a subfolder, or FALSE when that passes the path limit.
BOOL StartMenuSubfolder(WCHAR* path, LPCWSTR subfolder) {
  if (wcslen(AppState.StartMenuPath) + wcslen(subfolder) > MAX_PATH - 1) return FALSE;
  wsprintfW(path, TEXT("%s%s"), AppState.StartMenuPath, subfolder);
  return TRUE;
}

void ScanStartMenuSubfolder(ItemList* list, LPCWSTR subfolder, BOOL recursive) {
  WCHAR path[MAX_PATH];
  if (StartMenuSubfolder(path, subfolder)) ScanFolder(list, path, recursive);
}

BOOL PathExists(LPCWSTR path) {
  return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

// An item to re-point: its stored path lay in the Start menu and names nothing any more.
BOOL NeedsRepair(const IconItem* item) {
  if (item == NULL || item->Path == NULL || item->Title == NULL) return FALSE;
  return IsPathInFolder(item->Path, AppState.StartMenuPath) && !PathExists(item->Path);
}

// Gives the item the path of the last scanned item with its title (exactly), and its icon
// anew; an item with no such namesake is left as it was.
void RepairItem(IconItem* item, const ItemList* scanned) {
  const WCHAR* found = NULL;
  for (UINT i = 0; i < ItemCount(scanned); i++) {
    const IconItem* candidate = ItemAt(scanned, i);
    if (candidate->Title != NULL && candidate->Path != NULL &&
        wcscmp(candidate->Title, item->Title) == 0) {
      found = candidate->Path;
    }
  }
  if (found == NULL) return;
  SetItemPath(item, found);
  ResolveItemIcon(item);
}

BOOL AnyPaneItemNeedsRepair() {
  for (DWORD pane = 0; pane < AppState.Settings.PaneCount && pane < MaxPanes; pane++) {
    const ItemList* list = AppState.PaneLists[pane];
    for (UINT i = 0; i < ItemCount(list); i++) {
      if (NeedsRepair(ItemAt(list, i))) return TRUE;
    }
  }
  return FALSE;
}

// A title for a pane whose own title was lost with the record: the first two panes' default
// titles, else "Pane N" counting from 1.
void GiveReadableTitle(Settings* settings, int pane) {
  if (pane == 0) {
    SetPaneTitle(settings, pane, TEXT("Applications"));
  } else if (pane == 1) {
    SetPaneTitle(settings, pane, TEXT("Games"));
  } else {
    WCHAR title[PaneTitleUnits];
    wsprintfW(title, TEXT("Pane %d"), pane + 1);
    SetPaneTitle(settings, pane, title);
  }
}

// Titles every kept pane whose title slot the stored value did not fill, wholly or in part.
void TitlePanesBeyond(Settings* settings, DWORD bytesRead) {
  for (DWORD pane = 0; pane < settings->PaneCount && pane < MaxPanes; pane++) {
    size_t titleEnd = offsetof(Settings, PaneTitles) + (pane + 1) * sizeof(settings->PaneTitles[0]);
    if (bytesRead < titleEnd) GiveReadableTitle(settings, static_cast<int>(pane));
  }
}

// 1 + the highest pane whose stored list has a first item; at least 1.
DWORD StoredPaneCount() {
  for (int pane = MaxPanes - 1; pane > 0; pane--) {
    if (HasStoredItems(TEXT("L"), pane)) return static_cast<DWORD>(pane) + 1;
  }
  return 1;
}

// The first-start record: default flags and period, panes "Applications" and "Games" (more
// panes when more have stored items, titled "Pane 3" and so on).
void SetDefaultRecord(Settings* settings) {
  settings->Flags = DefaultFlags;
  settings->RefreshSeconds = DefaultRefreshSeconds;
  settings->CurrentPane = 0;
  DWORD stored = StoredPaneCount();
  settings->PaneCount = stored > 2 ? stored : 2;
  for (int i = 0; i < MaxPanes; i++) settings->PaneLines[i] = 3;
  settings->PaneLines[0] = 4;
  settings->PaneLines[1] = 2;
  TitlePanesBeyond(settings, 0);
}

}  // namespace

void LoadSettings() {
  Settings& settings = AppState.Settings;
  DWORD bytesRead = 0;
  BOOL read = ReadSettings(&bytesRead);
  if (read) {
    // A record too short to reach PaneCount (or damaged to 0) says nothing about the panes.
    // Taken as it stands, every pane would count as gone and lose its stored items at exit, so
    // the panes that have stored items are counted instead.
    if (settings.PaneCount == 0) settings.PaneCount = StoredPaneCount();
    NormalizeSettings(&settings);
    // Titles cut off with the record would show as nothing in the View menu.
    TitlePanesBeyond(&settings, bytesRead);
  } else {
    SetDefaultRecord(&settings);
  }
  LoadItemList(&AppState.HiddenList, TEXT("H"), 0);
  SHORT limit = PaneLinesLimit();
  for (DWORD i = 0; i < settings.PaneCount && i < MaxPanes; i++) {
    LoadItemList(AppState.PaneLists[i], TEXT("L"), static_cast<int>(i));
    if (settings.PaneLines[i] > limit) settings.PaneLines[i] = limit;
  }
  RepairStartMenuItems();
  if (!read) ApplyFirstRunDefaults();
}

void RepairStartMenuItems() {
  // The whole Start menu is scanned (every icon resolved) only when some item needs it.
  if (!AnyPaneItemNeedsRepair()) return;
  ItemList scanned;
  memset(&scanned, 0, sizeof(scanned));
  ScanFolder(&scanned, AppState.StartMenuPath, TRUE);
  for (DWORD pane = 0; pane < AppState.Settings.PaneCount && pane < MaxPanes; pane++) {
    const ItemList* list = AppState.PaneLists[pane];
    for (UINT i = 0; i < ItemCount(list); i++) {
      IconItem* item = ItemAt(list, i);
      if (NeedsRepair(item)) RepairItem(item, &scanned);
    }
  }
  ClearItemList(&scanned);
  FreeItemListStorage(&scanned);
}

void ApplyFirstRunDefaults() {
  Settings& settings = AppState.Settings;
  DeleteLegacyItemValues(TEXT("H"));
  DeleteLegacyItemValues(TEXT("L"));
  DeleteRegValue(HKEY_LOCAL_MACHINE, AppState.AppKeyPath, TEXT("Settings"));
  // The default panes are filled from the Start menu only where nothing is stored: a record
  // that is missing or unreadable while pane items exist (damaged, or removed by hand) must not
  // cost those items.
  ItemList* applications = AppState.PaneLists[0];
  if (ItemCount(applications) == 0) {
    ScanFolder(applications, AppState.StartMenuPath, FALSE);
    ScanStartMenuSubfolder(applications, TEXT("\\Programs"), FALSE);
  }
  ItemList* games = AppState.PaneLists[1];
  if (ItemCount(games) == 0) ScanStartMenuSubfolder(games, TEXT("\\Programs\\Games"), TRUE);
  SaveSettings();
  for (DWORD i = 0; i < settings.PaneCount && i < MaxPanes; i++) {
    SaveItemList(AppState.PaneLists[i], TEXT("L"), static_cast<int>(i));
  }
}
