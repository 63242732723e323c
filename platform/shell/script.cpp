// What the user does to the shell: taps routed to an open menu or box, and the runner's
// script acts on the tray, the notifications, the menu bar, menus and boxes.
#include <commctrl.h>

#include "device/device.h"
#include "shell/shell.h"
#include "wm/wm.h"

namespace shell {

namespace {
constexpr WPARAM kLeftButtonDown = MK_LBUTTON;
}

bool Shell::RouteTap(POINT screen, bool hold) {
  (void)hold;  // a hold on a menu item or a button acts like a tap
  // 1. An open popup menu takes every tap: an item chooses it (a separator or a grey item
  //    leaves the menu open), anywhere else dismisses it. A menu already answered is only
  //    waiting for a box opened over it to close, and takes no more taps.
  if (open_popup_ && !open_popup_->done) {
    stylus_hold_ = false;
    if (std::optional<size_t> item = open_popup_->ItemAt(screen)) {
      if (open_popup_->items[*item].choosable()) open_popup_->Choose(*item);
    } else {
      open_popup_->Dismiss();
    }
    return true;
  }
  // 2. An open message box is modal: its buttons answer it, and a tap anywhere else is
  //    swallowed so that nothing behind it acts.
  if (!open_boxes_.empty()) {
    stylus_hold_ = false;
    OpenBox* box = open_boxes_.back();
    if (std::optional<int> button = box->ButtonAt(screen)) box->answer = *button;
    return true;
  }
  return false;
}

bool Shell::TapTray(const std::u16string& tip, bool hold) {
  tray_.DropOrphans();
  for (const TrayIcon& icon : tray_.icons()) {
    if (icon.tip != tip) continue;
    if (!icon.callback) return false;
    stylus_hold_ = hold;
    TitleBar::TapTrayIcon(icon);
    return true;
  }
  return false;
}

bool Shell::TapNotification(bool hold) {
  if (notifications_.all().empty()) return false;
  TitleBar::Layout layout = title_bar_.ComputeLayout();
  RECT r = layout.notifications.empty() ? RECT{} : layout.notifications.front();
  stylus_hold_ = hold;
  TitleBar::TapNotificationIcon(notifications_.all().front(),
                                POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  return true;
}

bool Shell::TapMenuBarButton(size_t index) {
  MenuBar* bar = CurrentMenuBar();
  if (!bar || index >= bar->buttons.size()) return false;
  const MenuBarButton& button = bar->buttons[index];
  if (button.hidden() || !(button.state & TBSTATE_ENABLED)) return false;
  RECT r = LayoutMenuBar(*bar)[index];
  LPARAM where = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  stylus_hold_ = false;
  device_.wm().Post(bar->window, WM_LBUTTONDOWN, kLeftButtonDown, where);
  device_.wm().Post(bar->window, WM_LBUTTONUP, 0, where);
  return true;
}

bool Shell::TapMenuBar(const std::u16string& text) {
  MenuBar* bar = CurrentMenuBar();
  if (!bar) return false;
  for (size_t i = 0; i < bar->buttons.size(); ++i) {
    const MenuBarButton& button = bar->buttons[i];
    if (!button.hidden() && (button.text == text || MenuDisplayText(button.text) == text))
      return TapMenuBarButton(i);
  }
  return false;
}

bool Shell::TapMenuBar(int position) {
  return position >= 1 && TapMenuBarButton(static_cast<size_t>(position - 1));
}

bool Shell::ChooseMenuItem(const std::u16string& text) {
  if (!open_popup_ || open_popup_->done) return false;
  for (size_t i = 0; i < open_popup_->items.size(); ++i) {
    const MenuItem& item = open_popup_->items[i];
    if (item.choosable() && (item.text == text || MenuDisplayText(item.text) == text)) {
      open_popup_->Choose(i);
      return true;
    }
  }
  return false;
}

bool Shell::DismissMenu() {
  if (!open_popup_ || open_popup_->done) return false;
  open_popup_->Dismiss();
  return true;
}

bool Shell::AnswerMessageBox(int id) {
  if (open_boxes_.empty() || !open_boxes_.back()->HasButton(id)) return false;
  open_boxes_.back()->answer = id;
  return true;
}

}  // namespace shell
