// The device's user: taps and tap-and-holds of the stylus (and the stylus state of the tap in
// progress), keys and text, the acts on what the shell shows (tray and notification icons, the
// menu bar, popup menus, message boxes), and the cursor the screen shows. Input only delivers:
// the runner or the test settles the device after each act.
// Unlike the device: no mouse capture (a tap goes where the stylus is), stock cursors only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "input/cursor_changes.h"
#include "input/stylus.h"
#include <windows.h>

namespace kernel {
class Kernel;
}
namespace wm {
class WindowManager;
}
namespace hw {
class Hardware;
}
namespace shell {
class Shell;
struct OpenPopup;
}  // namespace shell

namespace input {

class Input {
 public:
  // Input acts on the screen's windows and the shell's; a sleeping device (hardware) takes no
  // taps or keys.
  Input(kernel::Kernel& kernel, wm::WindowManager& wm, shell::Shell& shell, hw::Hardware& hardware);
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
  StylusState& stylus() { return stylus_; }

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
  // The last changes of the cursor the screen shows (at most kCursorChangesKept), oldest first
  // (see cursor_changes.h). Setting the cursor already shown records nothing.
  static constexpr size_t kCursorChangesKept = CursorChanges::kKept;
  using CursorChange = input::CursorChange;
  std::vector<CursorChange> cursor_changes() const { return cursor_changes_.InOrder(); }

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

  kernel::Kernel& kernel_;
  wm::WindowManager& wm_;
  shell::Shell& shell_;
  hw::Hardware& hardware_;
  StylusState stylus_;
  int settled_hook_ = 0;
  HCURSOR arrow_ = nullptr;
  HCURSOR wait_ = nullptr;
  HCURSOR current_ = nullptr;  // the Pocket PC shows no cursor until a program asks for one
  CursorChanges cursor_changes_;
};

}  // namespace input
