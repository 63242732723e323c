// Activation, the foreground window and the keyboard focus: which top-level window is active,
// what the window that gains activation and the one that loses it are told, and where the focus
// goes with it.
#include "wm/wm.h"

namespace wm {

bool WindowManager::Activate(HWND window) {
  HWND top = TopLevelOf(window);
  Window* w = Get(top);
  if (!w) return false;
  w->minimized = false;
  BringToTop(top);
  HWND old = active_;
  if (old == top) {
    SetForeground(top);
    return true;
  }
  HWND old_focus = focus_;
  SetForeground(top);
  if (Get(old)) CallProc(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(top));
  if (Get(top) && active_ == top)
    CallProc(top, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(Get(old) ? old : nullptr));
  // DefWindowProc gave the new window the focus, or its procedure gave it to a control. A
  // procedure that did neither leaves the focus with no window: it never stays behind in a
  // window that is no longer active.
  if (focus_ == old_focus && TopLevelOf(focus_) != active_) DropFocus();
  return true;
}

bool WindowManager::ActivateGroup(HWND window) {
  HWND top = TopLevelOf(window);
  Window* root = Get(top);
  if (!root) return false;
  while (Window* owner = Get(root->owner)) root = owner;
  root->minimized = false;
  BringToTop(root->hwnd());
  return Activate(top);
}

void WindowManager::SetForeground(HWND window) {
  bool changed = foreground_ != window;
  active_ = foreground_ = window;
  if (changed) foreground_changed_hooks_.Run();
}

void WindowManager::ActivateNext(HWND leaving) {
  // A window on its way out, or owned by one, is passed over: it goes next.
  auto going = [this](const Window& w) {
    Window* owner = Get(w.owner);
    return w.destroying || (owner && owner->destroying);
  };
  for (HWND hwnd : z_order_) {
    Window* w = Get(hwnd);
    if (hwnd == leaving || !w || !w->visible() || w->minimized || w->no_activate || going(*w))
      continue;
    Activate(hwnd);  // the leaving window, when it was the active one, hears WA_INACTIVE
    return;
  }
  // No other window can take activation: the leaving one is told, and the focus goes with it.
  if (!leaving || active_ != leaving) return;
  SetForeground(nullptr);
  if (Get(leaving)) CallProc(leaving, WM_ACTIVATE, WA_INACTIVE, 0);
  if (focus_ && TopLevelOf(focus_) == leaving) DropFocus();
}

HWND WindowManager::SetFocus(HWND window) {
  HWND old = focus_;
  if (window && !Get(window)) return nullptr;
  focus_ = window;
  if (old != window) {
    if (Get(old)) CallProc(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (Get(window)) CallProc(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  }
  return old;
}

void WindowManager::DropFocus() {
  HWND old = focus_;
  focus_ = nullptr;
  if (Get(old)) CallProc(old, WM_KILLFOCUS, 0, 0);
}

}  // namespace wm
