// Where a popup menu's items and windows go: shared by the menu and the submenus opened
// from it.
#pragma once
#include <vector>

#include "shell/menu.h"
#include <windows.h>

namespace wm {
class WindowManager;
}

namespace shell {

// Item rectangles relative to the popup's top-left corner, and the popup's size, for items
// written in `font` (the shell's normal font).
std::vector<RECT> LayoutPopupItems(HFONT font, const std::vector<MenuItem>& items, SIZE* size);
// Where a popup goes: aligned to (x, y) as TPM_RIGHTALIGN / TPM_BOTTOMALIGN ask, then moved to
// lie on the screen.
RECT PlacePopup(SIZE size, UINT flags, int x, int y);
// Where a submenu goes: right of the item it opens from, or left of its menu when it does not
// fit there, its first item level with that item.
RECT PlaceSubmenu(SIZE size, const RECT& menu, const RECT& item);
// A topmost window of the process `pid` drawn as a popup menu, at a screen rectangle.
HWND MakePopupWindow(wm::WindowManager& wm, const RECT& rect, DWORD pid);

}  // namespace shell
