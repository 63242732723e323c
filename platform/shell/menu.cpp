#include "shell/menu.h"

#include <memory>
#include <set>

#include "device/device.h"
#include "kernel/kernel.h"

namespace shell {

namespace {

kernel::HandleTable& Handles() {
  return device::Device::Current().kernel().handles();
}

// Submenus nest only a few levels on the device; a deeper chain is refused rather than walked.
constexpr int kMaxMenuDepth = 16;

std::optional<ItemPlace> FindByCommand(Menu& menu, UINT command, int depth) {
  if (depth > kMaxMenuDepth) return std::nullopt;
  for (size_t i = 0; i < menu.items.size(); ++i) {
    MenuItem& item = menu.items[i];
    if (item.popup()) {
      if (Menu* sub = FindMenu(item.submenu))
        if (auto found = FindByCommand(*sub, command, depth + 1)) return found;
      continue;
    }
    if (item.id == command) return ItemPlace{&menu, i};
  }
  return std::nullopt;
}

bool Contains(HMENU menu, HMENU other, int depth) {
  if (menu == other) return true;
  Menu* m = FindMenu(menu);
  if (!m || depth > kMaxMenuDepth) return false;
  for (const MenuItem& item : m->items)
    if (item.submenu && Contains(item.submenu, other, depth + 1)) return true;
  return false;
}

void DestroyTree(HMENU menu, std::set<HMENU>& seen) {
  Menu* m = FindMenu(menu);
  if (!m || !seen.insert(menu).second) return;
  std::vector<HMENU> subs;
  for (const MenuItem& item : m->items)
    if (item.submenu) subs.push_back(item.submenu);
  for (HMENU sub : subs) DestroyTree(sub, seen);
  Handles().Remove(kernel::ToValue(menu));
}

}  // namespace

HMENU NewMenu(bool popup) {
  // A menu is its process's: one the program never destroyed goes when the process ends.
  auto menu = std::make_unique<Menu>(popup);
  menu->owner = device::Device::Current().kernel().CurrentPid();
  return kernel::FromValue<HMENU>(Handles().Add(std::move(menu)));
}

Menu* FindMenu(HMENU menu) {
  return Handles().Get<Menu>(kernel::ToValue(menu));
}

Menu* CheckedMenu(HMENU menu) {
  Menu* m = FindMenu(menu);
  if (!m) device::Device::Current().kernel().set_last_error(ERROR_INVALID_MENU_HANDLE);
  return m;
}

bool DestroyMenuTree(HMENU menu) {
  if (!CheckedMenu(menu)) return false;
  std::set<HMENU> seen;
  DestroyTree(menu, seen);
  return true;
}

bool MenuContains(HMENU menu, HMENU other) {
  return Contains(menu, other, 0);
}

std::optional<ItemPlace> FindMenuItem(Menu& menu, UINT position, UINT flags) {
  if (flags & MF_BYPOSITION) {
    if (position >= menu.items.size()) return std::nullopt;
    return ItemPlace{&menu, position};
  }
  return FindByCommand(menu, position, 0);
}

}  // namespace shell
