#include "config/load_settings.h"

#include "app/app_state.h"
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

BOOL IsUnderStartMenu(LPCWSTR path) {
  size_t length = wcslen(AppState.StartMenuPath);
  return _wcsnicmp(path, AppState.StartMenuPath, length) == 0;
}

// Gives an item whose icon did not resolve the path of the last scanned item with its title.
void RepairItem(IconItem* item, const ItemList* scanned) {
  if (!HasDefaultIcon(item) || item->Path == NULL || item->Title == NULL) return;
  if (!IsUnderStartMenu(item->Path)) return;
  for (UINT i = 0; i < ItemCount(scanned); i++) {
    const IconItem* found = ItemAt(scanned, i);
    if (found->Title != NULL && found->Path != NULL && wcscmp(found->Title, item->Title) == 0) {
      SetItemPath(item, found->Path);
    }
  }
  ResolveItemIcon(item);
}

// 1 + the highest pane whose stored list has a first item; at least 1.
DWORD StoredPaneCount() {
  for (int pane = MaxPanes - 1; pane > 0; pane--) {
    if (HasStoredItems(TEXT("L"), pane)) return static_cast<DWORD>(pane) + 1;
  }
  return 1;
}

// The first-start record: default flags and period, panes "Applications" and "Games" (more
// panes when more have stored items; their titles stay empty).
void SetDefaultRecord(Settings* settings) {
  settings->Flags = DefaultFlags;
  settings->RefreshSeconds = DefaultRefreshSeconds;
  settings->CurrentPane = 0;
  DWORD stored = StoredPaneCount();
  settings->PaneCount = stored > 2 ? stored : 2;
  for (int i = 0; i < MaxPanes; i++) settings->PaneLines[i] = 3;
  settings->PaneLines[0] = 4;
  settings->PaneLines[1] = 2;
  SetPaneTitle(settings, 0, TEXT("Applications"));
  SetPaneTitle(settings, 1, TEXT("Games"));
}

}  // namespace

void LoadSettings() {
  Settings& settings = AppState.Settings;
  BOOL read = ReadSettings();
  if (read) {
    // A record too short to reach PaneCount (or damaged to 0) says nothing about the panes.
    // Taken as it stands, every pane would count as gone and lose its stored items at exit, so
    // the panes that have stored items are counted instead.
    if (settings.PaneCount == 0) settings.PaneCount = StoredPaneCount();
    NormalizeSettings(&settings);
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
  ItemList scanned;
  memset(&scanned, 0, sizeof(scanned));
  ScanFolder(&scanned, AppState.StartMenuPath, TRUE);
  for (DWORD pane = 0; pane < AppState.Settings.PaneCount && pane < MaxPanes; pane++) {
    const ItemList* list = AppState.PaneLists[pane];
    for (UINT i = 0; i < ItemCount(list); i++) RepairItem(ItemAt(list, i), &scanned);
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
