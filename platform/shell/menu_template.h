// The standard MENU resource: a header (version 0, offset of the first item), then the items
// in order, each its flags word, its command word unless it is a popup, and its text
// (UTF-16, ending in 0). A popup's items follow it; the item flagged MF_END (0x80) ends a level.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <windows.h>

namespace shell {

class Menus;

struct MenuTemplateItem {
  UINT flags = 0;  // as stored, without MF_END; a separator carries MF_SEPARATOR
  UINT id = 0;
  std::u16string text;
  std::vector<MenuTemplateItem> children;  // a popup's items
};

// The items of a menu resource; nullopt when the bytes are no well-formed one (cut short,
// nested too deep, or the extended format, which the device's menus here never use).
std::optional<std::vector<MenuTemplateItem>> ParseMenuTemplate(std::span<const uint8_t> data);

// Makes the menu (a menu bar at the top, popups below) that parsed items describe.
HMENU BuildMenu(Menus& menus, const std::vector<MenuTemplateItem>& items);

}  // namespace shell
