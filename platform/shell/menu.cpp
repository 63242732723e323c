/*
 * Keeps menus as objects in the kernel's handle table, each tagged with the process that made it,
 * and walks their submenu links to find a command, to check for cycles and to destroy a whole
 * tree. Every walk resolves handles through the table, so a stale submenu handle is skipped rather
 * than followed. Command search and containment give up past kMaxMenuDepth levels, while
 * destruction tracks visited handles instead.
 */
#include "shell/menu.h"

#include <memory>
#include <set>

#include "kernel/kernel.h"

namespace shell {

namespace {

// Submenus nest only a few levels on the device; a deeper chain is refused rather than walked.
constexpr int kMaxMenuDepth = 16;

// The search goes depth first in item order, and a popup item's own id is never compared. So a
// command inside an earlier submenu wins over a later item with the same command in the outer
// menu.
std::optional<ItemPlace> FindByCommand(const Menus& menus, Menu& menu, UINT command, int depth) {
  if (depth > kMaxMenuDepth) return std::nullopt;
  for (size_t i = 0; i < menu.items.size(); ++i) {
    MenuItem& item = menu.items[i];
    if (item.popup()) {
      if (Menu* sub = menus.Find(item.submenu))
        if (auto found = FindByCommand(menus, *sub, command, depth + 1)) return found;
      continue;
    }
    if (item.id == command) return ItemPlace{&menu, i};
  }
  return std::nullopt;
}

bool ContainsWithin(const Menus& menus, HMENU menu, HMENU other, int depth) {
  if (menu == other) return true;
  Menu* m = menus.Find(menu);
  if (!m || depth > kMaxMenuDepth) return false;
  for (const MenuItem& item : m->items)
    if (item.submenu && ContainsWithin(menus, item.submenu, other, depth + 1)) return true;
  return false;
}

// The seen set stops a second visit, so a submenu reachable twice is removed once. Each menu's
// submenus are removed before the menu itself.
void DestroyWithSubmenus(kernel::HandleTable& handles, HMENU menu, std::set<HMENU>& seen) {
  Menu* m = handles.Get<Menu>(kernel::ToValue(menu));
  if (!m || !seen.insert(menu).second) return;
  std::vector<HMENU> subs;
  for (const MenuItem& item : m->items)
    if (item.submenu) subs.push_back(item.submenu);
  for (HMENU sub : subs) DestroyWithSubmenus(handles, sub, seen);
  handles.Remove(kernel::ToValue(menu));
}

}  // namespace

HMENU Menus::New(bool popup) {
  auto menu = std::make_unique<Menu>(popup);
  menu->owner = kernel_.CurrentPid();
  return kernel::FromValue<HMENU>(kernel_.handles().Add(std::move(menu)));
}

Menu* Menus::Find(HMENU menu) const {
  return kernel_.handles().Get<Menu>(kernel::ToValue(menu));
}

bool Menus::DestroyTree(HMENU menu) {
  if (!Find(menu)) return false;
  std::set<HMENU> seen;
  DestroyWithSubmenus(kernel_.handles(), menu, seen);
  return true;
}

bool Menus::Contains(HMENU menu, HMENU other) const {
  return ContainsWithin(*this, menu, other, 0);
}

std::optional<ItemPlace> Menus::FindItem(Menu& menu, UINT position, UINT flags) const {
  if (flags & MF_BYPOSITION) {
    if (position >= menu.items.size()) return std::nullopt;
    return ItemPlace{&menu, position};
  }
  return FindByCommand(*this, menu, position, 0);
}

}  // namespace shell
