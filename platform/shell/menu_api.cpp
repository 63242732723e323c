// The menu functions of the device's API: making, changing and loading menus.
#include <algorithm>

#include "device/device.h"
#include "kernel/api_guard.h"
#include "kernel/kernel.h"
#include "shell/menu.h"
#include "shell/menu_template.h"
#include "shell/shell.h"

using namespace shell;
using kernel::Refuse;

namespace shell {

Menu* FindMenu(HMENU menu) {
  return device::Device::Current().shell().menus().Find(menu);
}

}  // namespace shell

namespace {

Menus& DeviceMenus() {
  return device::Device::Current().shell().menus();
}

// The menu a handle names; a stale or made-up handle fails the call.
Menu& RequireMenu(HMENU menu) {
  return kernel::Require(DeviceMenus().Find(menu), ERROR_INVALID_MENU_HANDLE);
}

// The item (position, flags) names in a menu; a bad menu or a missing item fails the call.
ItemPlace RequireItem(HMENU menu, UINT position, UINT flags) {
  std::optional<ItemPlace> place = DeviceMenus().FindItem(RequireMenu(menu), position, flags);
  if (!place) Refuse(ERROR_MENU_ITEM_NOT_FOUND);
  return *place;
}

// Takes an item out of its menu; DeleteMenu also destroys the submenu it opens.
BOOL TakeOutItem(HMENU menu, UINT position, UINT flags, bool destroy_submenu) {
  ItemPlace place = RequireItem(menu, position, flags);
  HMENU submenu = place.item().submenu;
  place.menu->items.erase(place.menu->items.begin() + static_cast<long>(place.index));
  if (destroy_submenu) DeviceMenus().DestroyTree(submenu);
  return TRUE;
}

// Inserts an item as InsertMenuW describes it.
BOOL InsertItem(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem) {
  Menus& menus = DeviceMenus();
  Menu& m = RequireMenu(menu);
  MenuItem item;
  item.flags = flags & (kMenuStateBits | MF_SEPARATOR | MF_POPUP);
  if (flags & MF_POPUP) {
    HMENU submenu = reinterpret_cast<HMENU>(idNewItem);
    RequireMenu(submenu);
    if (menus.Contains(submenu, menu))
      Refuse(ERROR_INVALID_PARAMETER);  // a menu cannot open itself
    item.submenu = submenu;
  } else {
    item.id = static_cast<UINT>(idNewItem);
  }
  if (!(flags & MF_SEPARATOR) && newItem) item.text = newItem;
  // A position of -1 or beyond the end, or a command no item has, appends.
  ItemPlace place{&m, m.items.size()};
  if (flags & MF_BYPOSITION)
    place.index = std::min<size_t>(position, m.items.size());
  else if (std::optional<ItemPlace> found = menus.FindItem(m, position, MF_BYCOMMAND))
    place = *found;
  place.menu->items.insert(place.menu->items.begin() + static_cast<long>(place.index),
                           std::move(item));
  return TRUE;
}

// The run of items CheckMenuRadioItem works on, as indexes in the menu that holds the item to
// check: by position as given, by command between the first and the last command.
std::pair<size_t, size_t> RadioGroup(Menu& group, UINT first, UINT last, UINT flags) {
  if (flags & MF_BYPOSITION) return {first, last};
  auto first_place = DeviceMenus().FindItem(group, first, MF_BYCOMMAND);
  auto last_place = DeviceMenus().FindItem(group, last, MF_BYCOMMAND);
  if (!first_place || !last_place || first_place->menu != &group || last_place->menu != &group)
    Refuse(ERROR_MENU_ITEM_NOT_FOUND);
  return {first_place->index, last_place->index};
}

}  // namespace

HMENU CreateMenu(void) {
  return kernel::Guarded<HMENU>(nullptr, [] { return DeviceMenus().New(false); });
}
HMENU CreatePopupMenu(void) {
  return kernel::Guarded<HMENU>(nullptr, [] { return DeviceMenus().New(true); });
}

BOOL DestroyMenu(HMENU menu) {
  return kernel::Guarded<BOOL>(FALSE, [&] {
    RequireMenu(menu);
    DeviceMenus().DestroyTree(menu);
    return TRUE;
  });
}

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem) {
  return kernel::Guarded<BOOL>(
      FALSE, [&] { return InsertItem(menu, position, flags, idNewItem, newItem); });
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem) {
  return kernel::Guarded<BOOL>(FALSE, [&] {
    return InsertItem(menu, static_cast<UINT>(-1), flags | MF_BYPOSITION, idNewItem, newItem);
  });
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  return kernel::Guarded<BOOL>(FALSE, [&] { return TakeOutItem(menu, position, flags, true); });
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  return kernel::Guarded<BOOL>(FALSE, [&] { return TakeOutItem(menu, position, flags, false); });
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  return kernel::Guarded(static_cast<DWORD>(-1), [&] {
    UINT& flags = RequireItem(menu, item, check).item().flags;
    DWORD previous = flags & MF_CHECKED;
    flags = (flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
  });
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  return kernel::Guarded(static_cast<BOOL>(-1), [&] {
    UINT& flags = RequireItem(menu, item, enable).item().flags;
    UINT previous = flags & (MF_GRAYED | MF_DISABLED);
    flags = (flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(previous);
  });
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  return kernel::Guarded<BOOL>(FALSE, [&] {
    ItemPlace checked = RequireItem(menu, check, flags);
    Menu& group = *checked.menu;
    auto [from, to] = RadioGroup(group, first, last, flags);
    if (from > to || to >= group.items.size() || checked.index < from || checked.index > to)
      Refuse(ERROR_INVALID_PARAMETER);
    for (size_t i = from; i <= to; ++i) {
      UINT& item_flags = group.items[i].flags;
      item_flags &= ~(MF_CHECKED | kMenuRadioCheck);
      if (i == checked.index) item_flags |= MF_CHECKED | kMenuRadioCheck;
    }
    return TRUE;
  });
}

// A position without a submenu is no error: null, with the last error untouched.
HMENU GetSubMenu(HMENU menu, int position) {
  return kernel::Guarded<HMENU>(nullptr, [&]() -> HMENU {
    Menu& m = RequireMenu(menu);
    if (position < 0 || static_cast<size_t>(position) >= m.items.size()) return nullptr;
    const MenuItem& item = m.items[static_cast<size_t>(position)];
    return item.popup() && DeviceMenus().Find(item.submenu) ? item.submenu : nullptr;
  });
}

int GetMenuItemCount(HMENU menu) {
  return kernel::Guarded(-1, [&] { return static_cast<int>(RequireMenu(menu).items.size()); });
}

namespace {

// MIIM_TYPE: a separator or a text, the text copied as far as the buffer holds it with its
// terminator; cch is then the units copied, or the text's length when no buffer was given.
void ReadItemType(const MenuItem& item, MENUITEMINFOW& info) {
  info.fType = (item.separator() ? MFT_SEPARATOR : MFT_STRING) | (item.flags & kMenuRadioCheck);
  if (item.separator()) {
    info.cch = 0;
    return;
  }
  UINT length = static_cast<UINT>(item.text.size());
  if (!info.dwTypeData || info.cch == 0) {
    info.cch = length;
    return;
  }
  UINT copied = std::min(length, info.cch - 1);
  std::copy_n(item.text.data(), copied, info.dwTypeData);
  info.dwTypeData[copied] = 0;
  info.cch = copied;
}

}  // namespace

BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOW info) {
  return kernel::Guarded<BOOL>(FALSE, [&] {
    if (!info || info->cbSize != sizeof(MENUITEMINFOW)) Refuse(ERROR_INVALID_PARAMETER);
    const MenuItem& found =
        RequireItem(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND).item();
    if (info->fMask & MIIM_TYPE) ReadItemType(found, *info);
    if (info->fMask & MIIM_STATE)
      info->fState = found.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    if (info->fMask & MIIM_ID) info->wID = found.id;
    if (info->fMask & MIIM_SUBMENU) info->hSubMenu = found.popup() ? found.submenu : nullptr;
    if (info->fMask & MIIM_CHECKMARKS) info->hbmpChecked = info->hbmpUnchecked = nullptr;
    if (info->fMask & MIIM_DATA) info->dwItemData = 0;
    return TRUE;
  });
}

HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name) {
  return kernel::Guarded<HMENU>(nullptr, [&]() -> HMENU {
    // The resource calls set their own last error when they fail.
    HRSRC found = FindResourceW(instance, name, RT_MENU);
    if (!found) return nullptr;
    HGLOBAL loaded = LoadResource(instance, found);
    const auto* bytes = static_cast<const uint8_t*>(LockResource(loaded));
    DWORD size = SizeofResource(instance, found);
    if (!bytes) return nullptr;
    std::optional<std::vector<MenuTemplateItem>> items = ParseMenuTemplate({bytes, size});
    if (!items) Refuse(ERROR_BAD_FORMAT);
    return BuildMenu(DeviceMenus(), *items);
  });
}
