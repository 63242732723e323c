// Folder scanning: launcher items for the shortcuts (.lnk) and programs (.exe) of a folder, and
// optionally of every folder below it, in listing order, depth first.
#pragma once
#include <windows.h>

#include "config/item_list.h"

// Appends an item for each shortcut and program whose icon resolves.
void ScanFolder(ItemList* list, LPCWSTR folderPath, BOOL recursive);
// Creates one item and appends it only if its icon resolves.
void AddScannedItem(ItemList* list, LPCWSTR title, LPCWSTR path);
