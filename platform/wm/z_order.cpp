// The order of the top-level windows (topmost ones first, owned windows above their owners) and
// the show state that moves windows in it: shown, hidden, minimized.
#include <algorithm>

#include "wm/wm.h"

namespace wm {

void WindowManager::InsertTopLevel(HWND window, bool topmost) {
  auto it = z_order_.begin();
  if (!topmost)  // below every topmost window
    while (it != z_order_.end() && Get(*it) && Get(*it)->topmost()) ++it;
  z_order_.insert(it, window);
}

void WindowManager::RemoveFromZOrder(HWND window) {
  std::erase(z_order_, window);
}

void WindowManager::BringToTop(HWND window) {
  HWND top = TopLevelOf(window);
  Window* w = Get(top);
  if (!w) return;
  RemoveFromZOrder(top);
  InsertTopLevel(top, w->topmost());
  // Owned windows stay above their owner.
  for (HWND other : std::vector<HWND>(z_order_)) {
    Window* o = Get(other);
    if (o && o->owner == top && o->visible()) {
      RemoveFromZOrder(other);
      InsertTopLevel(other, o->topmost());
      Invalidate(other, true);
    }
  }
  Invalidate(top, true);
}

void WindowManager::SetBottom(HWND window) {
  if (!Get(window)) return;
  RemoveFromZOrder(window);
  z_order_.push_back(window);
}

bool WindowManager::SetTopmost(HWND window, bool topmost) {
  Window* w = Get(window);
  if (!w) return false;
  if (topmost)
    w->ex_style |= WS_EX_TOPMOST;
  else
    w->ex_style &= ~WS_EX_TOPMOST;
  RemoveFromZOrder(window);
  InsertTopLevel(window, topmost);
  return true;
}

void WindowManager::SendBehindOthers(HWND window) {
  RemoveFromZOrder(window);
  auto it = z_order_.end();
  // Stay above the Today screen, which lies under every program.
  while (it != z_order_.begin()) {
    Window* below = Get(*(it - 1));
    if (!below || below->class_name != u"DesktopExplorerWindow") break;
    --it;
  }
  z_order_.insert(it, window);
}

kernel::Result<bool> WindowManager::Show(HWND window, int command) {
  Window* w = Get(window);
  if (!w) return kernel::Failed(ERROR_INVALID_WINDOW_HANDLE);
  bool was_visible = w->visible();
  RECT area = w->rect;
  // A change of visibility is told first, as WM_SHOWWINDOW.
  bool changes = command == SW_HIDE ? was_visible : command != SW_MINIMIZE && !was_visible;
  if (changes) {
    CallProc(window, WM_SHOWWINDOW, command != SW_HIDE, 0);
    w = Get(window);
    if (!w) return was_visible;
  }
  switch (command) {
    case SW_HIDE:
      w->style &= ~WS_VISIBLE;
      if (active_ == window) ActivateNext(window);
      InvalidateScreenRect(area);
      break;
    case SW_MINIMIZE:
      // The Pocket PC has no minimized windows on screen: the window goes behind the others,
      // stays visible to its program, and the next window becomes active.
      w->minimized = true;
      if (!w->is_child()) SendBehindOthers(window);
      if (active_ == window) ActivateNext(window);
      InvalidateScreenRect(area);
      break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
      w->style |= WS_VISIBLE;
      Invalidate(window, true);
      break;
    default:  // SW_SHOW, SW_SHOWNORMAL, SW_RESTORE, SW_MAXIMIZE
      w->style |= WS_VISIBLE;
      w->minimized = false;
      Invalidate(window, true);
      if (!w->is_child() && !w->no_activate) Activate(window);
      break;
  }
  return was_visible;
}

}  // namespace wm
