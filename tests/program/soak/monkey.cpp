#include "program/soak/monkey.h"

#include <iterator>

#include "device/device.h"
#include "gdi/gdi.h"
#include "hardware/hardware.h"
#include "input/input.h"
#include "kernel/kernel.h"
#include "shell/shell.h"
#include "wm/wm.h"

namespace monkey {

namespace {

// How often each act is chosen, in parts of the sum, when it makes sense at all.
struct Weight {
  Act act;
  uint32_t parts;
};
constexpr Weight kWeights[] = {
    {Act::Tap, 300},      {Act::Hold, 100},       {Act::Drag, 60},        {Act::Key, 220},
    {Act::MenuBar, 80},   {Act::MenuChoice, 300}, {Act::BoxButton, 300},  {Act::TrayIcon, 40},
    {Act::StartFlag, 10}, {Act::TitleBarOk, 20},  {Act::PowerButton, 10}, {Act::ResetButton, 2},
};

constexpr UINT kNamedKeys[] = {VK_LEFT,   VK_RIGHT,  VK_UP,  VK_DOWN,
                               VK_RETURN, VK_ESCAPE, VK_TAB, VK_SPACE};

POINT Centre(const RECT& r) {
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

bool Empty(const RECT& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

}  // namespace

const char* ActName(Act act) {
  static const char* const kNames[] = {"tap",        "hold",      "drag",         "key",
                                       "menu bar",   "menu item", "box button",   "tray icon",
                                       "Start flag", "title ok",  "power button", "reset button"};
  static_assert(std::size(kNames) == static_cast<size_t>(Act::kCount));
  return kNames[static_cast<size_t>(act)];
}

Act Monkey::Step() {
  Act act = device_.hardware().suspended() ? Act::PowerButton : Choose();
  Do(act);
  counts_[static_cast<size_t>(act)]++;
  return act;
}

Act Monkey::Choose() {
  shell::Shell& shell = device_.shell();
  bool menu_open = shell.open_popup() && !shell.open_popup()->done;
  bool box_open = !shell.open_boxes().empty();
  uint32_t total = 0;
  // The shell's acts on the menu bar and the tray reach their windows directly, so they wait
  // until no menu or box takes the stylus, as taps there would.
  auto fits = [&](Act act) {
    switch (act) {
      case Act::MenuChoice: return menu_open;
      case Act::BoxButton: return box_open && !menu_open;
      case Act::MenuBar:
      case Act::TrayIcon: return !menu_open && !box_open;
      default: return true;
    }
  };
  for (const Weight& w : kWeights)
    if (fits(w.act)) total += w.parts;
  uint32_t roll = dice_.Below(total);
  for (const Weight& w : kWeights) {
    if (!fits(w.act)) continue;
    if (roll < w.parts) return w.act;
    roll -= w.parts;
  }
  return Act::Tap;
}

void Monkey::Do(Act act) {
  input::Input& input = device_.input();
  switch (act) {
    case Act::Tap: Press(false); break;
    case Act::Hold: Press(true); break;
    case Act::Drag: Drag(); break;
    case Act::Key: PressKey(); break;
    case Act::MenuBar: input.TapMenuBar(dice_.Between(1, 8)); break;
    case Act::MenuChoice: ChooseMenuItem(); break;
    case Act::BoxButton: TapBoxButton(); break;
    case Act::TrayIcon: TapTrayIcon(); break;
    case Act::StartFlag: input.TapStartFlag(); break;
    case Act::TitleBarOk: input.TapTitleBarOk(); break;
    case Act::PowerButton: device_.hardware().PressPowerButton(); break;
    case Act::ResetButton: device_.hardware().PressResetButton(); break;
    case Act::kCount: break;
  }
  device_.kernel().Settle();
}

void Monkey::Press(bool hold) {
  POINT point = RandomPoint();
  if (hold)
    device_.input().Hold(point);
  else
    device_.input().Tap(point);
}

// The stand-in's stylus delivers a tap's down and up at one point, so a drag is sent as the
// device would send it: the window under the first point is brought forward and hears the
// stylus go down there, move, and come up at the last point (the stylus stays with the window
// it went down on). An open menu or box takes the stylus where it comes up.
void Monkey::Drag() {
  POINT from = RandomPoint();
  POINT to = RandomPoint();
  shell::Shell& shell = device_.shell();
  if ((shell.open_popup() && !shell.open_popup()->done) || !shell.open_boxes().empty() ||
      device_.hardware().suspended()) {
    device_.input().Tap(to);
    return;
  }
  wm::WindowManager& wm = device_.wm();
  HWND target = wm.WindowFromPoint(from);
  if (!target) return;
  HWND top = wm.TopLevelOf(target);
  const wm::Window* top_window = wm.Get(top);
  if (top != wm.active() && top_window && !top_window->no_activate) wm.Activate(top);
  if (!wm.Get(target)) return;
  device_.input().stylus().Begin(from, device_.kernel().now(), false, target);
  POINT origin = wm.ClientOrigin(target);
  auto at = [&](POINT p) { return MAKELPARAM(p.x - origin.x, p.y - origin.y); };
  wm.Post(target, WM_LBUTTONDOWN, MK_LBUTTON, at(from));
  constexpr int kMoves = 4;
  for (int i = 1; i <= kMoves; i++) {
    POINT p{from.x + (to.x - from.x) * i / kMoves, from.y + (to.y - from.y) * i / kMoves};
    wm.Post(target, WM_MOUSEMOVE, MK_LBUTTON, at(p));
  }
  wm.Post(target, WM_LBUTTONUP, 0, at(to));
}

void Monkey::PressKey() {
  UINT vk;
  uint32_t kind = dice_.Below(10);
  if (kind < 6)
    vk = kNamedKeys[dice_.Below(std::size(kNamedKeys))];
  else if (kind < 9)
    vk = 'A' + dice_.Below(26);
  else
    vk = '0' + dice_.Below(10);
  device_.input().Key(vk);
}

// An item of the open menu's deepest level, tapped in the middle (a separator or a grey item
// leaves the menu open; one with a submenu opens it).
void Monkey::ChooseMenuItem() {
  shell::OpenPopup* popup = device_.shell().open_popup();
  if (!popup) return;
  const shell::PopupLevel& level = popup->level(popup->levels() - 1);
  if (level.item_rects.empty()) {
    device_.input().DismissMenu();
    return;
  }
  device_.input().Tap(Centre(level.item_rects[dice_.Below(level.item_rects.size())]));
}

void Monkey::TapBoxButton() {
  const std::vector<shell::OpenBox*>& boxes = device_.shell().open_boxes();
  if (boxes.empty() || boxes.back()->button_rects.empty()) return;
  const std::vector<RECT>& rects = boxes.back()->button_rects;
  device_.input().Tap(Centre(rects[dice_.Below(rects.size())]));
}

void Monkey::TapTrayIcon() {
  const std::vector<shell::TrayIcon>& icons = device_.shell().tray().icons();
  if (icons.empty()) return;
  std::u16string tip = icons[dice_.Below(icons.size())].tip;
  device_.input().TapTray(tip, dice_.Percent(30));
}

POINT Monkey::RandomPoint() {
  const gdi::Gdi& gdi = device_.gdi();
  RECT screen{0, 0, gdi.width(), gdi.height()};
  RECT area = screen;
  switch (dice_.Below(4)) {
    case 0: break;
    case 1: {
      const wm::Window* bar = device_.wm().Get(device_.shell().title_bar().window());
      if (bar) area = bar->rect;
      break;
    }
    case 2: {
      shell::MenuBar* bar = device_.shell().CurrentMenuBar();
      const wm::Window* window = bar ? device_.wm().Get(bar->window) : nullptr;
      if (window) area = window->rect;
      break;
    }
    default: area = RandomWindowRect(); break;
  }
  if (Empty(area)) area = screen;
  return PointIn(area);
}

POINT Monkey::PointIn(const RECT& rect) {
  return POINT{dice_.Between(rect.left, rect.right - 1), dice_.Between(rect.top, rect.bottom - 1)};
}

// One of the top few visible windows (those behind them hardly show), or a visible child of it
// half of the time: the task list, the launcher, a dialog's controls.
RECT Monkey::RandomWindowRect() {
  constexpr size_t kTopWindows = 4;  // the title bar, the menu bar and what is in front
  wm::WindowManager& wm = device_.wm();
  std::vector<HWND> shown;
  for (HWND hwnd : wm.TopLevelWindows()) {
    const wm::Window* w = wm.Get(hwnd);
    if (w && w->visible() && !Empty(w->rect)) shown.push_back(hwnd);
    if (shown.size() == kTopWindows) break;
  }
  if (shown.empty()) return RECT{};
  const wm::Window* window = wm.Get(shown[dice_.Below(shown.size())]);
  std::vector<HWND> children;
  for (HWND child : window->children) {
    const wm::Window* c = wm.Get(child);
    if (c && c->visible() && !Empty(c->rect)) children.push_back(child);
  }
  if (children.empty() || dice_.Percent(50)) return window->rect;
  return wm.Get(children[dice_.Below(children.size())])->rect;
}

}  // namespace monkey
