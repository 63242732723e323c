// The open popup menu's levels: what a tap on it does, and the submenus it opens and closes.
#include "shell/popup_layout.h"
#include "shell/popup_menu.h"
#include "shell/shell.h"
#include "wm/wm.h"

namespace shell {

std::optional<size_t> PopupLevel::ItemAt(POINT screen) const {
  for (size_t i = 0; i < item_rects.size(); ++i)
    if (PtInRect(&item_rects[i], screen)) return i;
  return std::nullopt;
}

HWND OpenPopup::Tap(POINT screen) {
  // The deepest level first: a submenu lies over the menu it opened from. A tap on no item
  // (beside the menu, or on its frame) dismisses it, as before submenus opened.
  for (size_t depth = levels(); depth-- > 0;) {
    PopupLevel& shown = level(depth);
    std::optional<size_t> item = shown.ItemAt(screen);
    if (!item) continue;
    HWND window = shown.window;
    const MenuItem& tapped = shown.items[*item];
    if (tapped.popup() && !tapped.grayed())
      OpenSubmenu(depth, *item);
    else if (tapped.choosable())
      Choose(tapped.id);
    return window;
  }
  Dismiss();
  return window;
}

bool OpenPopup::OpenSubmenu(size_t depth, size_t index) {
  const MenuItem& item = level(depth).items.at(index);
  Menu* submenu = shell.menus().Find(item.submenu);
  if (!item.popup() || !submenu || submenu->items.empty()) return false;
  CloseSubmenusBelow(depth);
  PopupLevel opening;
  opening.items = submenu->items;
  SIZE size{};
  std::vector<RECT> rects = LayoutPopupItems(shell.Font(false), opening.items, &size);
  opening.rect = PlaceSubmenu(size, level(depth).rect, level(depth).item_rects[index]);
  for (RECT r : rects) {
    OffsetRect(&r, opening.rect.left, opening.rect.top);
    opening.item_rects.push_back(r);
  }
  opening.window = MakePopupWindow(shell.wm(), opening.rect, pid);
  opened.push_back(std::move(opening));
  return true;
}

void OpenPopup::CloseSubmenusBelow(size_t depth) {
  wm::WindowManager& wm = shell.wm();
  while (levels() > depth + 1) {
    if (wm.Get(opened.back().window)) wm.Destroy(opened.back().window);
    opened.pop_back();
  }
}

void OpenPopup::Choose(UINT command) {
  chosen = command;
  if (record) record->chosen = command;
  done = true;
  if (on_done) on_done();
}

void OpenPopup::Dismiss() {
  chosen.reset();
  done = true;
  if (on_done) on_done();
}

}  // namespace shell
