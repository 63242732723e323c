// The device's user: taps and tap-and-holds of the stylus (and the stylus state of the tap in
// progress), keys and text, the acts on what the shell shows (tray and notification icons, the
// menu bar, popup menus, message boxes), and the cursor the screen shows. Input only delivers:
// the runner or the test settles the device after each act.
// Unlike the device: no mouse capture (a tap goes where the stylus is), stock cursors only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "input/stylus.h"
#include <windows.h>

namespace device {
class Device;
}

namespace shell {
struct OpenPopup;
}

namespace input {

class Input {
 public:
  explicit Input(device::Device& device);
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // A tap at a screen point: the stylus goes down and comes up at once.
  void Tap(POINT screen);
  // A tap-and-hold: the stylus stays down 0.5 s or more before it comes up.
  void Hold(POINT screen);
  // A key: WM_KEYDOWN, then the character it types (WM_CHAR, for the keys that type one), then
  // WM_KEYUP, to the focus window; while a popup menu is open, to the menu alone.
  void Key(UINT vk);
  // Text typed on the input panel: one WM_CHAR per UTF-16 unit to the focus window.
  void Text(const std::u16string& text);

  // The tap in progress and the one before; programs ask it through SHRecognizeGesture.
  Stylus& stylus() { return stylus_; }

  // --- Acts on what the shell shows, found by what it shows (the runner's script) -----------
  // Each is a tap where the shell draws the thing and returns false, changing nothing, when
  // there is nothing to act on.
  bool TapTray(const std::u16string& tip, bool hold);  // the tray icon with this tip
  bool TapNotification(bool hold);  // the first notification icon of the title bar
  bool TapTitleBarOk();             // the foreground dialog's "ok" in the title bar
  void TapStartFlag();              // the title bar's Start flag: the shell opens its menu
  bool TapMenuBar(const std::u16string& text);
  bool TapMenuBar(int position);  // 1-based, counting hidden buttons too
  // In the open popup menu or its submenus, opening them on the way as a person does.
  bool ChooseMenuItem(const std::u16string& text);
  bool DismissMenu();             // a tap beside the open popup menu
  bool AnswerMessageBox(int id);  // false when the open box has no such button

  // --- Cursor -------------------------------------------------------------------------------
  // The device's stock cursors (IDC_ARROW, IDC_WAIT); null for other names.
  HCURSOR StockCursor(LPCWSTR name) const;
  // Makes a cursor current (null hides it); returns the previous one. A handle that is not a
  // cursor changes nothing and returns null.
  HCURSOR SetCursor(HCURSOR cursor, bool* valid);
  // "arrow", "wait" or "none", for the state dump.
  std::string CursorName() const;
  // The last changes of the cursor the screen shows (at most kCursorChangesKept), oldest first:
  // the device time and the cursor's name. Setting the cursor already shown records nothing.
  // Only the last ones are kept: a program shows the wait cursor at every load, and a device
  // that runs for weeks must not grow with them.
  static constexpr size_t kCursorChangesKept = 256;
  struct CursorChange {
    uint64_t time_ms = 0;
    std::string cursor;
    bool operator==(const CursorChange&) const = default;
  };
  std::vector<CursorChange> cursor_changes() const;

 private:
  void Press(POINT screen, bool hold);
  // Steps of Press: a tap the open popup menu or the modal message box takes (true), the
  // window the hit test finds, and the delivery to it.
  bool TakenByOpenMenu(POINT screen, bool hold);
  bool TakenByOpenBox(POINT screen, bool hold);
  HWND HitTarget(POINT screen) const;
  void Deliver(HWND target, POINT screen, bool hold);
  // The stylus goes down on `window` (see StylusTap::window).
  void BeginTap(POINT screen, bool hold, HWND window);
  shell::OpenPopup* OpenMenu() const;  // the popup menu that takes taps, or null
  bool TapMenuBarButton(size_t index);
  // The window that keys and text go to: the focus window, else the active one; null for none.
  HWND KeyTarget() const;
  bool Asleep() const;

  device::Device& device_;
  Stylus stylus_;
  int settled_hook_ = 0;
  HCURSOR arrow_ = nullptr;
  HCURSOR wait_ = nullptr;
  HCURSOR current_ = nullptr;  // the Pocket PC shows no cursor until a program asks for one
  // A ring once full: the oldest change is at oldest_change_, and a new one takes its place, so
  // that a change costs no allocation.
  std::vector<CursorChange> cursor_changes_;
  size_t oldest_change_ = 0;
};

}  // namespace input
