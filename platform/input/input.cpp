#include "input/input.h"

#include <vector>

#include "device/device.h"
#include "hardware/hardware.h"
#include "input/cursor.h"
#include "kernel/kernel.h"
#include "shell/shell.h"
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

Input::Input(device::Device& device) : device_(device) {
  kernel::HandleTable& handles = device_.kernel().handles();
  arrow_ = kernel::FromValue<HCURSOR>(handles.Add(std::make_unique<Cursor>("arrow")));
  wait_ = kernel::FromValue<HCURSOR>(handles.Add(std::make_unique<Cursor>("wait")));
}

Input::~Input() = default;

bool Input::Asleep() const {
  return device_.hardware().suspended();
}

void Input::Tap(POINT screen) {
  Press(screen, false);
}
void Input::Hold(POINT screen) {
  Press(screen, true);
}

void Input::Press(POINT screen, bool hold) {
  wm::WindowManager& wm = device_.wm();
  // 1. A sleeping device takes no taps: only the power button wakes it.
  if (Asleep()) return;
  // 2. Mouse capture would come here; the stand-in has none, so no window holds the stylus.
  // 3. An open popup menu takes every tap (an item chooses, elsewhere dismisses), and 4. a
  //    modal message box takes every tap (its buttons answer, elsewhere it is swallowed). The
  //    shell knows both and checks the menu first, since a menu can open over a box.
  if (device_.shell().RouteTap(screen, hold)) return;
  // 5. The hit test of the window stack: the deepest visible window under the point. A disabled
  //    window takes no tap and passes it to nobody below it; a disabled child gives it to the
  //    enabled parent it sits in, as the device's hit test skips disabled children.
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
  if (!target) return;
  // The program asks the shell's gesture recognition what this tap was.
  device_.shell().set_stylus_hold(hold);
  // A tap on another program's window brings it forward first.
  HWND top = wm.TopLevelOf(target);
  wm::Window* top_window = wm.Get(top);
  if (top != wm.active() && top_window && !top_window->no_activate && top_window->visible())
    wm.Activate(top);
  if (!wm.Get(target)) return;  // activation closed it (a dialog that closes when left)
  POINT origin = wm.ClientOrigin(target);
  LPARAM where = MAKELPARAM(screen.x - origin.x, screen.y - origin.y);
  wm.Post(target, WM_LBUTTONDOWN, MK_LBUTTON, where);
  wm.Post(target, WM_LBUTTONUP, 0, where);
}

HWND Input::KeyTarget() const {
  wm::WindowManager& wm = device_.wm();
  if (wm.Get(wm.focus())) return wm.focus();
  if (wm.Get(wm.active())) return wm.active();
  return nullptr;
}

void Input::Key(UINT vk) {
  if (Asleep()) return;
  HWND target = KeyTarget();
  if (!target) return;
  wm::WindowManager& wm = device_.wm();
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
  for (char16_t unit : text) device_.wm().Post(target, WM_CHAR, unit, kKeyDownBits);
}

// --- Cursor ---------------------------------------------------------------------------------

HCURSOR Input::StockCursor(LPCWSTR name) const {
  if (name == IDC_ARROW) return arrow_;
  if (name == IDC_WAIT) return wait_;
  return nullptr;
}

HCURSOR Input::SetCursor(HCURSOR cursor, bool* valid) {
  *valid = !cursor || device_.kernel().handles().Get<Cursor>(kernel::ToValue(cursor));
  if (!*valid) return nullptr;
  HCURSOR previous = current_;
  current_ = cursor;
  return previous;
}

std::string Input::CursorName() const {
  Cursor* cursor = device_.kernel().handles().Get<Cursor>(kernel::ToValue(current_));
  return cursor ? cursor->name : "none";
}

}  // namespace input
