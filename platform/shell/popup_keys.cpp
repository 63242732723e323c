// The keys an open popup menu answers: moving the highlight, choosing, opening and closing
// submenus, dismissing.
#include "shell/popup_menu.h"
#include "shell/shell.h"
#include "wm/wm.h"

namespace shell {

namespace {

void Repaint(Shell& shell, const PopupLevel& level) {
  shell.wm().Invalidate(level.window, true);
}

// The next item that is not a separator, `step` away from the highlighted one and round the
// ends; from no highlight, the first (down) or the last (up).
std::optional<size_t> NextItem(const PopupLevel& level, int step) {
  size_t count = level.items.size();
  if (count == 0) return std::nullopt;
  size_t at = level.selected ? *level.selected : (step > 0 ? count - 1 : 0);
  for (size_t tried = 0; tried < count; ++tried) {
    at = (at + count + static_cast<size_t>(step)) % count;
    if (!level.items[at].separator()) return at;
  }
  return std::nullopt;
}

}  // namespace

bool OpenPopup::Key(UINT vk) {
  size_t depth = levels() - 1;
  PopupLevel& shown = level(depth);
  std::optional<size_t> selected = shown.selected;
  switch (vk) {
    case VK_DOWN:
    case VK_UP:
      shown.selected = NextItem(shown, vk == VK_DOWN ? 1 : -1);
      Repaint(shell, shown);
      return true;
    case VK_RETURN:
    case VK_RIGHT: {
      if (!selected) return true;
      const MenuItem& item = shown.items[*selected];
      if (item.popup() && !item.grayed() && OpenSubmenu(depth, *selected)) {
        level(depth + 1).selected = NextItem(level(depth + 1), 1);
        return true;
      }
      if (vk == VK_RETURN && item.choosable()) Choose(item.id);
      return true;
    }
    case VK_ESCAPE:
    case VK_LEFT:
      // The deepest submenu goes first, so that a person backs out one level at a time.
      if (depth > 0)
        CloseSubmenusBelow(depth - 1);
      else
        Dismiss();
      return true;
    default: return false;
  }
}

}  // namespace shell
