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

}  // namespace

void LoadSettings() {
  Settings& settings = AppState.Settings;
  BOOL read = ReadSettings();
  if (read) NormalizeSettings(&settings);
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
  settings.Flags = DefaultFlags;
  settings.RefreshSeconds = DefaultRefreshSeconds;
  settings.PaneCount = 2;
  for (int i = 0; i < MaxPanes; i++) {
    settings.PaneLines[i] = 3;
    ClearItemList(AppState.PaneLists[i]);
  }
  settings.PaneLines[0] = 4;
  SetPaneTitle(&settings, 0, TEXT("Applications"));
  ScanFolder(AppState.PaneLists[0], AppState.StartMenuPath, FALSE);
  ScanStartMenuSubfolder(AppState.PaneLists[0], TEXT("\\Programs"), FALSE);
  settings.PaneLines[1] = 2;
  SetPaneTitle(&settings, 1, TEXT("Games"));
  ScanStartMenuSubfolder(AppState.PaneLists[1], TEXT("\\Programs\\Games"), TRUE);
  SaveSettings();
  for (DWORD i = 0; i < settings.PaneCount; i++) {
    SaveItemList(AppState.PaneLists[i], TEXT("L"), static_cast<int>(i));
  }
}
