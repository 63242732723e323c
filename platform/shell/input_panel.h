// The input panel (the soft keyboard) that SipShowIM shows: a panel the width of the screen and
// 80 pixels high just above the menu bar, its keys drawn with their letters. A tap on a key
// sends WM_CHAR to the window with the focus (else the active window): small letters, space,
// backspace and enter. The panel never takes the focus or comes forward as a program.
// Unlike the device: one keyboard only, no shift, numbers or symbols, and programs' windows are
// not told that the panel covers part of them.
#pragma once
#include <string>
#include <vector>

#include <windows.h>

namespace shell {

class Shell;

inline constexpr char16_t kInputPanelClass[] = u"SipWndClass";

class InputPanel {
 public:
  explicit InputPanel(Shell& shell) : shell_(shell) {}

  // Shows the panel as a window of the shell's process, or takes it away.
  void Show(bool up, DWORD shell_pid);
  bool up() const { return window_ != nullptr; }
  HWND window() const { return window_; }

  struct Key {
    RECT rect{};           // client coordinates of the panel
    WCHAR character = 0;   // what it types
    std::u16string label;  // what it shows
  };
  // The panel's keys for its present size.
  std::vector<Key> Keys() const;
  // The panel's place on the screen.
  static RECT PanelRect();

  // The panel window's messages (its class's procedure hands them here).
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void Paint(HWND window);
  void OnTap(POINT client);

  Shell& shell_;
  HWND window_ = nullptr;
};

}  // namespace shell
