#include "config/item_list.h"

#include "launcher/icon_item.h"

BOOL AppendItem(ItemList* list, IconItem* item) {
  if (list->Count == list->Capacity) {
    UINT capacity = list->Capacity == 0 ? 1 : list->Capacity * 2;
    if (capacity <= list->Capacity) return FALSE;
    UINT bytes = static_cast<UINT>(capacity * sizeof(IconItem*));
    void* grown = list->Items == NULL ? LocalAlloc(LMEM_FIXED, bytes)
                                      : LocalReAlloc(list->Items, bytes, LMEM_MOVEABLE);
    if (grown == NULL) return FALSE;
    list->Items = static_cast<IconItem**>(grown);
    list->Capacity = capacity;
  }
  list->Items[list->Count++] = item;
  return TRUE;
}

void EraseItem(ItemList* list, UINT index) {
  if (index >= list->Count) return;
  memmove(&list->Items[index], &list->Items[index + 1],
          (list->Count - index - 1) * sizeof(IconItem*));
  list->Count--;
}

void DeleteItemAt(ItemList* list, UINT index) {
  if (index >= list->Count) return;
  DeleteIconItem(list->Items[index]);
  EraseItem(list, index);
}

UINT ItemCount(const ItemList* list) {
  return list->Count;
}

IconItem* ItemAt(const ItemList* list, UINT index) {
  return index < list->Count ? list->Items[index] : NULL;
}

void FreeItemListStorage(ItemList* list) {
  if (list->Items != NULL) LocalFree(list->Items);
  list->Items = NULL;
  list->Count = 0;
  list->Capacity = 0;
}

void ClearItemList(ItemList* list) {
  for (UINT i = 0; i < list->Count; i++) {
    if (list->Items[i] != NULL) DeleteIconItem(list->Items[i]);
    list->Items[i] = NULL;
  }
  list->Count = 0;
}

ItemList* NewItemList() {
  return static_cast<ItemList*>(LocalAlloc(LPTR, sizeof(ItemList)));
}

void DeleteItemList(ItemList* list) {
  if (list == NULL) return;
  ClearItemList(list);
  FreeItemListStorage(list);
  LocalFree(list);
}
