// The launcher's editing menu on a cell of the current pane: building it in its fixed order and
// acting on the choice (launch, cut, copy, delete, paste, add, reset, pane settings).
#pragma once
#include <windows.h>

struct ItemList;

// The current pane's list; null if it could not be made at start-up.
ItemList* CurrentPaneList();
// The cell menu for a cell that holds item (null for an empty cell).
HMENU BuildCellMenu(const struct IconItem* item);
// Carries out a choice of the cell menu for the cell at index; 0 is nothing chosen. Every choice
// but the title and Copy ends with the launcher repainted and the current pane saved.
void ActOnCellChoice(HWND launcher, UINT chosen, UINT index);
