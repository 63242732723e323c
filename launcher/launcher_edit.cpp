#include "launcher/launcher_edit.h"

#include <stdio.h>

#include "app/app_state.h"
#include "config/folder_scan.h"
#include "config/item_storage.h"
#include "launcher/add_icon_dialog.h"
#include "launcher/launch.h"
#include "resources/resource.h"

namespace {

void AppendEntry(HMENU menu, UINT id, LPCWSTR text) {
  AppendMenuW(menu, MF_STRING, id, text);
}

void AppendSeparator(HMENU menu) {
  AppendMenuW(menu, MF_SEPARATOR, 0, NULL);
}

// The clipboard's record is replaced by a copy of item; when no copy can be made it is left
// empty.
void CopyToClipboard(const IconItem* item) {
  DeleteIconItem(AppState.LauncherClipboard);
  AppState.LauncherClipboard = NewIconItem(NULL, item->Title, item->Path);
}

// A copy of the clipboard's record at the end of the list; the clipboard keeps its own.
void PasteFromClipboard(ItemList* list) {
  const IconItem* source = AppState.LauncherClipboard;
  if (source == NULL) return;
  IconItem* item = NewIconItem(NULL, source->Title, source->Path);
  if (item != NULL && !AppendItem(list, item)) DeleteIconItem(item);
}

// Refills the list by the pane's title: the Start menu's top and Programs folders for
// "Applications", everything below Programs\Games for "Games", the whole Start menu otherwise.
void ResetDefaultIcons(ItemList* list, LPCWSTR paneTitle) {
  ClearItemList(list);
  LPCWSTR startMenu = AppState.StartMenuPath;
  if (startMenu == NULL) return;
  WCHAR folder[MAX_PATH];
  if (wcscmp(paneTitle, TEXT("Applications")) == 0) {
    ScanFolder(list, startMenu, FALSE);
    _snwprintf(folder, MAX_PATH, TEXT("%s\\Programs"), startMenu);
    folder[MAX_PATH - 1] = 0;
    ScanFolder(list, folder, FALSE);
  } else if (wcscmp(paneTitle, TEXT("Games")) == 0) {
    _snwprintf(folder, MAX_PATH, TEXT("%s\\Programs\\Games"), startMenu);
    folder[MAX_PATH - 1] = 0;
    ScanFolder(list, folder, TRUE);
  } else {
    ScanFolder(list, startMenu, TRUE);
  }
}

// The edits that change the list or open another window; the caller repaints and saves after.
void EditPane(ItemList* list, UINT chosen, IconItem* item, UINT index) {
  DWORD pane = AppState.Settings.CurrentPane;
  switch (chosen) {
    case IDM_ITEM_CUT:
      if (item == NULL) return;
      CopyToClipboard(item);
      DeleteItemAt(list, index);
      return;
    case IDM_ITEM_DELETE:
      if (item != NULL) DeleteItemAt(list, index);
      return;
    case IDM_ITEM_PASTE: PasteFromClipboard(list); return;
    case IDM_ITEM_ADD_NEW: OpenAddIconDialog(); return;
    case IDM_ITEM_RESET_DEFAULTS:
      ResetDefaultIcons(list, AppState.Settings.PaneTitles[pane]);
      return;
    case IDM_ITEM_PANE_SETTINGS:
      SendMessageW(AppState.MainWindow, WM_COMMAND, IDM_PANE_SETTINGS_FIRST + pane, 0);
      return;
    default: return;
  }
}

}  // namespace

ItemList* CurrentPaneList() {
  DWORD pane = AppState.Settings.CurrentPane;
  return pane < MaxPanes ? AppState.PaneLists[pane] : NULL;
}

HMENU BuildCellMenu(const IconItem* item) {
  HMENU menu = CreatePopupMenu();
  if (item != NULL) {
    AppendEntry(menu, IDM_ITEM_TITLE, item->Title != NULL ? item->Title : TEXT(""));
    AppendSeparator(menu);
    AppendEntry(menu, IDM_ITEM_CUT, TEXT("Cut"));
    AppendEntry(menu, IDM_ITEM_COPY, TEXT("Copy"));
    AppendEntry(menu, IDM_ITEM_DELETE, TEXT("Delete"));
  }
  if (AppState.LauncherClipboard != NULL) AppendEntry(menu, IDM_ITEM_PASTE, TEXT("Paste"));
  if (item != NULL) AppendSeparator(menu);
  AppendEntry(menu, IDM_ITEM_ADD_NEW, TEXT("Add New Icon"));
  AppendEntry(menu, IDM_ITEM_RESET_DEFAULTS, TEXT("Reset Default Icons"));
  AppendEntry(menu, IDM_ITEM_PANE_SETTINGS, TEXT("Pane Settings"));
  return menu;
}

void ActOnCellChoice(HWND launcher, UINT chosen, UINT index) {
  // The pane is taken once: the list edited is the list saved under its number.
  DWORD pane = AppState.Settings.CurrentPane;
  ItemList* list = CurrentPaneList();
  if (list == NULL) return;
  IconItem* item = ItemAt(list, index);
  if (chosen == IDM_ITEM_TITLE) {
    if (item != NULL) LaunchItem(item);
    return;
  }
  if (chosen == IDM_ITEM_COPY) {
    if (item != NULL) CopyToClipboard(item);
    return;
  }
  EditPane(list, chosen, item, index);
  // Also when nothing was chosen: the pane on screen and the stored one agree after every hold.
  SendMessageW(launcher, WM_PAINT, 0, 0);
  SaveItemList(list, TEXT("L"), static_cast<int>(pane));
}
