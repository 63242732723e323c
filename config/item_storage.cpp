#include "config/item_storage.h"

#include <stdio.h>

#include "app/app_state.h"
#include "config/wait_cursor.h"

namespace {

constexpr int ValueNameUnits = 32;

enum ValueKind { TitleValue, PathValue };

void FormatItemName(WCHAR* name, LPCWSTR prefix, ValueKind kind, int index, int position) {
  _snwprintf(name, ValueNameUnits, kind == TitleValue ? TEXT("%sT%d%02d") : TEXT("%sP%d%02d"),
             prefix, index, position);
}

BOOL ValueExists(LPCWSTR name) {
  return ReadRegValue(HKEY_LOCAL_MACHINE, AppState.AppKeyPath, name, NULL, NULL) == ERROR_SUCCESS;
}

void DeleteValue(LPCWSTR name) {
  DeleteRegValue(HKEY_LOCAL_MACHINE, AppState.AppKeyPath, name);
}

// Reads the item at one position; FALSE when its title value is missing (the list ends).
BOOL LoadStoredItem(ItemList* list, LPCWSTR prefix, int index, int position) {
  WCHAR name[ValueNameUnits];
  FormatItemName(name, prefix, TitleValue, index, position);
  // The title is read whole: a title longer than the usual 95 characters must not end the list
  // and take the items behind it with it at the next save.
  WCHAR* title = ReadRegText(HKEY_LOCAL_MACHINE, AppState.AppKeyPath, name);
  if (title == NULL) return FALSE;
  WCHAR path[MAX_PATH];
  FormatItemName(name, prefix, PathValue, index, position);
  BOOL hasPath = ReadRegTextInto(HKEY_LOCAL_MACHINE, AppState.AppKeyPath, name, path, MAX_PATH) ==
                 ERROR_SUCCESS;
  IconItem* item = NewIconItem(NULL, title, hasPath ? path : NULL);
  LocalFree(title);
  if (item != NULL && !AppendItem(list, item)) DeleteIconItem(item);
  return TRUE;
}

}  // namespace

void LoadItemList(ItemList* list, LPCWSTR prefix, int index) {
  ShowWaitCursor();
  ClearItemList(list);
  for (int position = 1; LoadStoredItem(list, prefix, index, position); position++) {
  }
  HideWaitCursor();
}

void SaveItemList(ItemList* list, LPCWSTR prefix, int index) {
  ShowWaitCursor();
  WCHAR name[ValueNameUnits];
  int position = 1;
  for (UINT i = 0; i < ItemCount(list); i++) {
    const IconItem* item = ItemAt(list, i);
    if (item == NULL) continue;
    FormatItemName(name, prefix, TitleValue, index, position);
    // A record whose title could not be copied is stored with an empty title, so that the
    // stored list does not end early.
    WriteRegText(HKEY_LOCAL_MACHINE, AppState.AppKeyPath, name,
                 item->Title != NULL ? item->Title : TEXT(""));
    FormatItemName(name, prefix, PathValue, index, position);
    if (item->Path != NULL) {
      WriteRegText(HKEY_LOCAL_MACHINE, AppState.AppKeyPath, name, item->Path);
    } else {
      // A path left at this position by an earlier save would be given to this item on load.
      DeleteValue(name);
    }
    position++;
  }
  for (;; position++) {
    FormatItemName(name, prefix, TitleValue, index, position);
    if (!ValueExists(name)) break;
    DeleteValue(name);
    FormatItemName(name, prefix, PathValue, index, position);
    DeleteValue(name);
  }
  HideWaitCursor();
}

BOOL HasStoredItems(LPCWSTR prefix, int index) {
  WCHAR name[ValueNameUnits];
  FormatItemName(name, prefix, TitleValue, index, 1);
  return ValueExists(name);
}

void DeleteLegacyItemValues(LPCWSTR prefix) {
  WCHAR name[ValueNameUnits];
  for (int position = 1;; position++) {
    _snwprintf(name, ValueNameUnits, TEXT("%sT%02d"), prefix, position);
    if (!ValueExists(name)) break;
    DeleteValue(name);
    _snwprintf(name, ValueNameUnits, TEXT("%sP%02d"), prefix, position);
    DeleteValue(name);
  }
}
