// Item lists in the registry: each item is a title value and, when it has a path, a path value,
// named from a prefix ("L" panes, "H" hidden programs), a list index and the 1-based position:
// "%sT%d%02d" and "%sP%d%02d" (LT001, LP001, HT001, ...). A list ends at its first missing title.
#pragma once
#include <windows.h>

#include "config/item_list.h"

// Replaces the list's contents with the stored items.
void LoadItemList(ItemList* list, LPCWSTR prefix, int index);
// Writes the list and removes the stored items beyond its end.
void SaveItemList(ItemList* list, LPCWSTR prefix, int index);
// Whether the list has a stored first item (its title value at position 01 exists).
BOOL HasStoredItems(LPCWSTR prefix, int index);
// Removes the values of the older naming scheme ("%sT%02d", "%sP%02d") for one prefix.
void DeleteLegacyItemValues(LPCWSTR prefix);
