// ItemList: a growable array of IconItem pointers in insertion order. A list owns the records it
// holds: whoever erases or clears entries releases and frees them (DeleteItemAt, ClearItemList).
// Positions are the indices that hit tests and menus use, so erasing moves the entries behind up.
#pragma once
#include <windows.h>

struct IconItem;

struct ItemList {
  IconItem** Items;
  UINT Count;
  UINT Capacity;
};

// Appends at the end; the capacity doubles, starting at 1. FALSE when the storage cannot grow:
// the record was not taken, and the caller still owns it.
BOOL AppendItem(ItemList* list, IconItem* item);
// Removes the entry at index without releasing it (the caller takes it over).
void EraseItem(ItemList* list, UINT index);
// Releases and frees the record at index, then erases it.
void DeleteItemAt(ItemList* list, UINT index);
UINT ItemCount(const ItemList* list);
// The record at index, or null beyond the end.
IconItem* ItemAt(const ItemList* list, UINT index);

// Frees the pointer array only and leaves the list empty.
void FreeItemListStorage(ItemList* list);

// Releases and frees every record and leaves the list empty with its storage kept. Null entries
// are skipped.
void ClearItemList(ItemList* list);

// A list object of its own on the heap (the six pane lists); null when out of memory.
ItemList* NewItemList();
// Clears the list, frees its storage and the list object.
void DeleteItemList(ItemList* list);
