#include "input/input.h"

#include <optional>
#include <vector>

#include "hardware/hardware.h"
#include "input/cursor.h"
#include "kernel/kernel.h"
#include "shell/shell.h"
#include "wm/scroll_bar.h"
#include "wm/wm.h"

namespace input {

namespace {
// lParam of a key message: a repeat count of 1; a key-up also carries the previous-state and
// transition bits.
constexpr LPARAM kKeyDownBits = 0x00000001;
constexpr LPARAM kKeyUpBits = static_cast<LPARAM>(0xC0000001u);

bool Disabled(const wm::Window& w) {
  return !w.enabled || (w.style & WS_DISABLED);
}

// The character a key types, as the device's keyboard driver translates it; 0 for keys that
// type none. There is no shift key, so letters are lower case.
WCHAR CharacterOf(UINT vk) {
  switch (vk) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_SPACE: return static_cast<WCHAR>(vk);
    default: break;
  }
  if (vk >= '0' && vk <= '9') return static_cast<WCHAR>(vk);
  if (vk >= 'A' && vk <= 'Z') return static_cast<WCHAR>(vk - 'A' + 'a');
  return 0;
}
}  // namespace

Input::Input(kernel::Kernel& kernel, wm::WindowManager& wm, shell::Shell& shell,
             hw::Hardware& hardware)
    : kernel_(kernel), wm_(wm), shell_(shell), hardware_(hardware) {
  kernel::HandleTable& handles = kernel_.handles();
  arrow_ = kernel::FromValue<HCURSOR>(handles.Add(std::make_unique<Cursor>("arrow")));
  wait_ = kernel::FromValue<HCURSOR>(handles.Add(std::make_unique<Cursor>("wait")));
  // A soft reset in the same round of hooks replaces this input; the hook goes with it and so
  // never runs on the input made anew.
  settled_hook_ = kernel_.settled_hooks().Add([this] { stylus_.Settled(); });
}

Input::~Input() {
  kernel_.settled_hooks().Remove(settled_hook_);
}

bool Input::Asleep() const {
  return hardware_.suspended();
}

void Input::Tap(POINT screen) {
  Press(screen, false);
}
void Input::Hold(POINT screen) {
  Press(screen, true);
}

void Input::BeginTap(POINT screen, bool hold, HWND window) {
  stylus_.Begin(screen, kernel_.now(), hold, window);
}

void Input::Press(POINT screen, bool hold) {
  // 1. A sleeping device takes no taps: only the power button wakes it.
  if (Asleep()) return;
  // 2. Mouse capture would come here; the stand-in has none, so no window holds the stylus.
  // 3. An open popup menu takes every tap (an item chooses, elsewhere dismisses). It comes
  //    before the box, since a menu can open over a box.
  if (TakenByOpenMenu(screen, hold)) return;
  // 4. A modal message box takes every tap (its buttons answer, elsewhere it is swallowed).
  if (TakenByOpenBox(screen, hold)) return;
  // 5. The hit test of the window stack finds the window the tap is for.
  HWND target = HitTarget(screen);
  // 6. Nobody takes it (a disabled window): the stylus still went down, on no window.
  if (!target) {
    BeginTap(screen, hold, nullptr);
    return;
  }
  // 7. The window gets the tap, its top-level window brought forward first.
  Deliver(target, screen, hold);
}

shell::OpenPopup* Input::OpenMenu() const {
  shell::OpenPopup* popup = shell_.open_popup();
  // A menu already answered is only waiting for a box opened over it to close.
  return popup && !popup->done ? popup : nullptr;
}

bool Input::TakenByOpenMenu(POINT screen, bool hold) {
  shell::OpenPopup* popup = OpenMenu();
  if (!popup) return false;
  // A hold on an item acts like a tap; a separator or a grey item leaves the menu open, an item
  // with a submenu opens it.
  HWND tapped = popup->Tap(screen);
  BeginTap(screen, hold, tapped);
  return true;
}

bool Input::TakenByOpenBox(POINT screen, bool hold) {
  std::vector<shell::OpenBox*>& boxes = shell_.open_boxes();
  if (boxes.empty()) return false;
  // The newest box answers; a hold on a button acts like a tap.
  shell::OpenBox* box = boxes.back();
  BeginTap(screen, hold, box->window);
  if (std::optional<int> button = box->ButtonAt(screen)) box->answer = *button;
  return true;
}

HWND Input::HitTarget(POINT screen) const {
  // The deepest visible window under the point. A disabled window takes no tap and passes it
  // to nobody below it; a disabled child gives it to the enabled parent it sits in, as the
  // device's hit test skips disabled children.
  wm::WindowManager& wm = wm_;
  std::vector<HWND> chain;  // the hit window up to its top-level window
  for (HWND h = wm.WindowFromPoint(screen); h;) {
    chain.push_back(h);
    wm::Window* w = wm.Get(h);
    h = w && w->is_child() ? w->parent : nullptr;
  }
  HWND target = nullptr;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    wm::Window* w = wm.Get(*it);
    if (!w || Disabled(*w)) break;
    target = *it;
  }
  return target;
}

void Input::Deliver(HWND target, POINT screen, bool hold) {
  wm::WindowManager& wm = wm_;
  // A tap on another program's window brings it forward first.
  HWND top = wm.TopLevelOf(target);
  wm::Window* top_window = wm.Get(top);
  if (top != wm.active() && top_window && !top_window->no_activate && top_window->visible())
    wm.Activate(top);
  if (!wm.Get(target)) {  // activation closed it (a dialog that closes when left)
    BeginTap(screen, hold, nullptr);
    return;
  }
  // A tap on the window's scroll bar scrolls it; the window hears no stylus message.
  std::vector<WPARAM> scroll = wm.VerticalBarTap(*wm.Get(target), screen);
  if (!scroll.empty()) {
    BeginTap(screen, hold, target);
    for (WPARAM code : scroll) wm.Post(target, WM_VSCROLL, code, 0);
    return;
  }
  POINT origin = wm.ClientOrigin(target);
  POINT client{screen.x - origin.x, screen.y - origin.y};
  // A tap on an icon of the title bar is the icon owner's: the bar passes it on to them.
  shell::TitleBar& bar = shell_.title_bar();
  HWND receiver = target == bar.window() ? bar.ReceiverAt(client) : nullptr;
  BeginTap(screen, hold, receiver ? receiver : target);
  LPARAM where = MAKELPARAM(client.x, client.y);
  wm.Post(target, WM_LBUTTONDOWN, MK_LBUTTON, where);
  wm.Post(target, WM_LBUTTONUP, 0, where);
}

HWND Input::KeyTarget() const {
  wm::WindowManager& wm = wm_;
  if (wm.Get(wm.focus())) return wm.focus();
  if (wm.Get(wm.active())) return wm.active();
  return nullptr;
}

void Input::Key(UINT vk) {
  // 1. A sleeping device takes no keys: only the power button wakes it.
  if (Asleep()) return;
  // 2. An open popup menu takes every key, whichever program opened it and wherever the focus
  //    is (the Start menu is the shell's, a menu-bar menu may belong to a program in the
  //    background). Nothing beneath hears the key, its character or its release, so that the
  //    window under the menu cannot move away from the menu's rows.
  if (shell::OpenPopup* popup = OpenMenu()) {
    popup->Key(vk);
    return;
  }
  // 3. The focus window, else the active one, gets the key.
  HWND target = KeyTarget();
  if (!target) return;
  wm::WindowManager& wm = wm_;
  wm.Post(target, WM_KEYDOWN, vk, kKeyDownBits);
  // The device's keyboard driver types the key's character itself (TranslateMessage adds
  // nothing on this device).
  if (WCHAR c = CharacterOf(vk)) wm.Post(target, WM_CHAR, c, kKeyDownBits);
  wm.Post(target, WM_KEYUP, vk, kKeyUpBits);
}

void Input::Text(const std::u16string& text) {
  if (Asleep()) return;
  HWND target = KeyTarget();
  if (!target) return;
  for (char16_t unit : text) wm_.Post(target, WM_CHAR, unit, kKeyDownBits);
}

// --- Cursor ---------------------------------------------------------------------------------

HCURSOR Input::StockCursor(LPCWSTR name) const {
  if (name == IDC_ARROW) return arrow_;
  if (name == IDC_WAIT) return wait_;
  return nullptr;
}

HCURSOR Input::SetCursor(HCURSOR cursor, bool* valid) {
  *valid = !cursor || kernel_.handles().Get<Cursor>(kernel::ToValue(cursor));
  if (!*valid) return nullptr;
  HCURSOR previous = current_;
  std::string shown = CursorName();
  current_ = cursor;
  if (CursorName() != shown) cursor_changes_.Record(CursorChange{kernel_.now(), CursorName()});
  return previous;
}

std::string Input::CursorName() const {
  Cursor* cursor = kernel_.handles().Get<Cursor>(kernel::ToValue(current_));
  return cursor ? cursor->name : "none";
}

}  // namespace input
