// The user's acts on what the shell shows, found by what it shows rather than by a point: a
// tray icon by its tip, a menu-bar button by its text or place, a menu item by its text, a box
// by its button. Each is a tap where the shell draws the thing, so the stylus state is that of
// a tap there.
#include <commctrl.h>

#include <algorithm>
#include <optional>

#include "input/input.h"
#include "kernel/kernel.h"
#include "shell/shell.h"
#include "wm/wm.h"

namespace input {

namespace {
POINT CentreOf(const RECT& r) {
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

bool Names(const std::u16string& text, const std::u16string& name) {
  return text == name || shell::MenuDisplayText(text) == name;  // as written or as shown
}

// The way to a choosable item named `text`: its index in `items`, or the index of the item
// whose submenu holds it followed by the way on. A menu's own items come before its submenus'.
bool FindItemPath(const shell::Menus& menus, const std::vector<shell::MenuItem>& items,
                  const std::u16string& text, int depth, std::vector<size_t>* path) {
  constexpr int kMaxDepth = 8;  // a menu that holds itself is refused, but stay bounded anyway
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].choosable() && Names(items[i].text, text)) {
      path->push_back(i);
      return true;
    }
  }
  if (depth >= kMaxDepth) return false;
  for (size_t i = 0; i < items.size(); ++i) {
    shell::Menu* submenu = menus.Find(items[i].submenu);
    if (!items[i].popup() || items[i].grayed() || !submenu) continue;
    path->push_back(i);
    if (FindItemPath(menus, submenu->items, text, depth + 1, path)) return true;
    path->pop_back();
  }
  return false;
}
}  // namespace

bool Input::TapTray(const std::u16string& tip, bool hold) {
  shell::Shell& shell = shell_;
  shell.tray().DropOrphans();
  const std::vector<shell::TrayIcon>& icons = shell.tray().icons();
  auto found = std::find_if(icons.begin(), icons.end(),
                            [&](const shell::TrayIcon& icon) { return icon.tip == tip; });
  if (found == icons.end() || !found->callback) return false;
  const shell::TrayIcon icon = *found;
  shell::TitleBar& bar = shell.title_bar();
  shell::TitleBar::Layout layout = bar.ComputeLayout();
  const RECT& shown = layout.tray.at(static_cast<size_t>(found - icons.begin()));
  if (!wm::RectEmpty(shown)) {
    BeginTap(CentreOf(shown), hold, icon.owner);
    bar.TapTrayIcon(icon);
    return true;
  }
  // An icon the bar has no room for is reached as a person reaches it: a tap on the more-sign,
  // then on its entry in the list, through the "More" items on the way. The shell taps the
  // icon once it has the answer.
  if (OpenMenu()) return false;  // the open menu would take the tap on the more-sign
  BeginTap(CentreOf(layout.more), false, bar.window());
  if (!bar.OpenTrayOverflow()) return false;
  shell::TrayOverflow& list = bar.tray_overflow();
  std::optional<std::vector<size_t>> path = list.PathTo(icon.owner, icon.id);
  shell::OpenPopup* popup = list.popup();
  if (!path || !popup) return false;
  for (size_t depth = 0; depth < path->size(); ++depth) {
    const shell::PopupLevel& level = popup->level(depth);
    BeginTap(CentreOf(level.item_rects.at((*path)[depth])), hold, level.window);
    if (depth + 1 < path->size())
      popup->OpenSubmenu(depth, (*path)[depth]);
    else
      popup->Choose(*list.CommandOf(icon.owner, icon.id));
  }
  return true;
}

bool Input::TapNotification(bool hold) {
  shell::Shell& shell = shell_;
  if (shell.notifications().all().empty()) return false;
  shell::TitleBar::Layout layout = shell.title_bar().ComputeLayout();
  POINT where = CentreOf(layout.notifications.empty() ? RECT{} : layout.notifications.front());
  shell::Notification first = shell.notifications().all().front();
  BeginTap(where, hold, first.sink);
  shell.title_bar().TapNotificationIcon(first, where);
  return true;
}

bool Input::TapTitleBarOk() {
  shell::TitleBar::Layout layout = shell_.title_bar().ComputeLayout();
  if (!layout.ok_dialog) return false;
  Tap(CentreOf(layout.ok));  // the bar lies at the screen's corner
  return true;
}

void Input::TapStartFlag() {
  Tap(CentreOf(shell_.title_bar().ComputeLayout().start));  // the bar is at the corner
}

bool Input::TapMenuBarButton(size_t index) {
  shell::MenuBar* bar = shell_.CurrentMenuBar();
  if (!bar || index >= bar->buttons.size()) return false;
  const shell::MenuBarButton& button = bar->buttons[index];
  if (button.hidden() || !(button.state & TBSTATE_ENABLED)) return false;
  RECT shown = shell::LayoutMenuBar(shell_, *bar)[index];
  if (wm::RectEmpty(shown)) return false;  // no room left of the input-panel button
  POINT client = CentreOf(shown);
  POINT origin = wm_.ClientOrigin(bar->window);
  BeginTap(POINT{origin.x + client.x, origin.y + client.y}, false, bar->window);
  LPARAM where = MAKELPARAM(client.x, client.y);
  wm_.Post(bar->window, WM_LBUTTONDOWN, MK_LBUTTON, where);
  wm_.Post(bar->window, WM_LBUTTONUP, 0, where);
  return true;
}

bool Input::TapMenuBar(const std::u16string& text) {
  shell::MenuBar* bar = shell_.CurrentMenuBar();
  if (!bar) return false;
  for (size_t i = 0; i < bar->buttons.size(); ++i)
    if (!bar->buttons[i].hidden() && Names(bar->buttons[i].text, text)) return TapMenuBarButton(i);
  return false;
}

bool Input::TapMenuBar(int position) {
  return position >= 1 && TapMenuBarButton(static_cast<size_t>(position - 1));
}

bool Input::ChooseMenuItem(const std::u16string& text) {
  shell::OpenPopup* popup = OpenMenu();
  if (!popup) return false;
  std::vector<size_t> path;
  if (!FindItemPath(shell_.menus(), popup->items, text, 0, &path)) return false;
  // As a person does: tap each submenu's item to open it, then the item itself.
  for (size_t depth = 0; depth < path.size(); ++depth) {
    const RECT& shown = popup->level(depth).item_rects.at(path[depth]);
    BeginTap(CentreOf(shown), false, popup->level(depth).window);
    if (depth + 1 < path.size())
      popup->OpenSubmenu(depth, path[depth]);
    else
      popup->Choose(popup->level(depth).items[path[depth]].id);
  }
  return true;
}

bool Input::DismissMenu() {
  shell::OpenPopup* popup = OpenMenu();
  if (!popup) return false;
  // Beside the menu: left of it, or right of it when it starts at the screen's edge.
  const RECT& r = popup->rect;
  BeginTap(POINT{r.left > 0 ? r.left - 1 : r.right, r.top}, false, popup->window);
  popup->Dismiss();
  return true;
}

bool Input::AnswerMessageBox(int id) {
  std::vector<shell::OpenBox*>& boxes = shell_.open_boxes();
  if (boxes.empty() || !boxes.back()->HasButton(id)) return false;
  shell::OpenBox* box = boxes.back();
  const std::vector<int>& buttons = box->buttons;
  size_t index = std::find(buttons.begin(), buttons.end(), id) - buttons.begin();
  POINT where = index < box->button_rects.size() ? CentreOf(box->button_rects[index]) : POINT{};
  BeginTap(where, false, box->window);
  box->answer = id;
  return true;
}

}  // namespace input
