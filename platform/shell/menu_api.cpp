// The menu functions of the device's API: making, changing and loading menus.
#include <algorithm>

#include "device/device.h"
#include "kernel/kernel.h"
#include "shell/menu.h"
#include "shell/menu_template.h"

using namespace shell;

namespace {

void SetError(DWORD error) {
  device::Device::Current().kernel().set_last_error(error);
}

std::optional<ItemPlace> CheckedItem(HMENU menu, UINT position, UINT flags) {
  Menu* m = CheckedMenu(menu);
  if (!m) return std::nullopt;
  std::optional<ItemPlace> place = FindMenuItem(*m, position, flags);
  if (!place) SetError(ERROR_MENU_ITEM_NOT_FOUND);
  return place;
}

// Takes an item out of its menu; DeleteMenu also destroys the submenu it opens.
BOOL TakeOutItem(HMENU menu, UINT position, UINT flags, bool destroy_submenu) {
  std::optional<ItemPlace> place = CheckedItem(menu, position, flags);
  if (!place) return FALSE;
  HMENU submenu = place->item().submenu;
  place->menu->items.erase(place->menu->items.begin() + static_cast<long>(place->index));
  if (destroy_submenu && FindMenu(submenu)) DestroyMenuTree(submenu);
  return TRUE;
}

}  // namespace

HMENU CreateMenu(void) {
  return NewMenu(false);
}
HMENU CreatePopupMenu(void) {
  return NewMenu(true);
}

BOOL DestroyMenu(HMENU menu) {
  return DestroyMenuTree(menu) ? TRUE : FALSE;
}

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem) {
  Menu* m = CheckedMenu(menu);
  if (!m) return FALSE;
  MenuItem item;
  item.flags = flags & (kMenuStateBits | MF_SEPARATOR | MF_POPUP);
  if (flags & MF_POPUP) {
    HMENU submenu = reinterpret_cast<HMENU>(idNewItem);
    if (!CheckedMenu(submenu)) return FALSE;
    if (MenuContains(submenu, menu)) {  // a menu cannot open itself
      SetError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    item.submenu = submenu;
  } else {
    item.id = static_cast<UINT>(idNewItem);
  }
  if (!(flags & MF_SEPARATOR) && newItem) item.text = newItem;
  Menu* target = m;
  size_t index = m->items.size();
  if (flags & MF_BYPOSITION) {
    index = std::min<size_t>(position, m->items.size());  // -1 or beyond the end: append
  } else {
    std::optional<ItemPlace> place = CheckedItem(menu, position, MF_BYCOMMAND);
    if (!place) return FALSE;
    target = place->menu;
    index = place->index;
  }
  target->items.insert(target->items.begin() + static_cast<long>(index), std::move(item));
  return TRUE;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem) {
  return InsertMenuW(menu, static_cast<UINT>(-1), flags | MF_BYPOSITION, idNewItem, newItem);
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  return TakeOutItem(menu, position, flags, true);
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  return TakeOutItem(menu, position, flags, false);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  std::optional<ItemPlace> place = CheckedItem(menu, item, check);
  if (!place) return static_cast<DWORD>(-1);
  UINT& flags = place->item().flags;
  DWORD previous = flags & MF_CHECKED;
  flags = (flags & ~MF_CHECKED) | (check & MF_CHECKED);
  return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  std::optional<ItemPlace> place = CheckedItem(menu, item, enable);
  if (!place) return static_cast<BOOL>(-1);
  UINT& flags = place->item().flags;
  UINT previous = flags & (MF_GRAYED | MF_DISABLED);
  flags = (flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return static_cast<BOOL>(previous);
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  std::optional<ItemPlace> checked = CheckedItem(menu, check, flags);
  if (!checked) return FALSE;
  Menu& group = *checked->menu;
  size_t from = first, to = last;
  if (!(flags & MF_BYPOSITION)) {
    // By command the group is the run of items between the first and the last command, in the
    // menu that holds the item to check.
    auto first_place = FindMenuItem(group, first, MF_BYCOMMAND);
    auto last_place = FindMenuItem(group, last, MF_BYCOMMAND);
    if (!first_place || !last_place || first_place->menu != &group || last_place->menu != &group) {
      SetError(ERROR_MENU_ITEM_NOT_FOUND);
      return FALSE;
    }
    from = first_place->index;
    to = last_place->index;
  }
  if (from > to || to >= group.items.size() || checked->index < from || checked->index > to) {
    SetError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  for (size_t i = from; i <= to; ++i) {
    UINT& item_flags = group.items[i].flags;
    item_flags &= ~(MF_CHECKED | kMenuRadioCheck);
    if (i == checked->index) item_flags |= MF_CHECKED | kMenuRadioCheck;
  }
  return TRUE;
}

HMENU GetSubMenu(HMENU menu, int position) {
  Menu* m = CheckedMenu(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return nullptr;
  const MenuItem& item = m->items[static_cast<size_t>(position)];
  return item.popup() && FindMenu(item.submenu) ? item.submenu : nullptr;
}

int GetMenuItemCount(HMENU menu) {
  Menu* m = CheckedMenu(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name) {
  HRSRC found = FindResourceW(instance, name, RT_MENU);
  if (!found) return nullptr;
  HGLOBAL loaded = LoadResource(instance, found);
  const auto* bytes = static_cast<const uint8_t*>(LockResource(loaded));
  DWORD size = SizeofResource(instance, found);
  if (!bytes) return nullptr;
  std::optional<std::vector<MenuTemplateItem>> items = ParseMenuTemplate({bytes, size});
  if (!items) {
    SetError(ERROR_BAD_FORMAT);
    return nullptr;
  }
  return BuildMenu(*items);
}
