// The device's user: taps and tap-and-holds of the stylus, keys and text, and the cursor the
// screen shows. Input only delivers: the runner or the test settles the device after each act.
// Unlike the device: no mouse capture (a tap goes where the stylus is), stock cursors only.
#pragma once
#include <string>

#include <windows.h>

namespace device {
class Device;
}

namespace input {

class Input {
 public:
  explicit Input(device::Device& device);
  ~Input();

  // A tap at a screen point: the stylus goes down and comes up at once.
  void Tap(POINT screen);
  // A tap-and-hold: the stylus stays down 0.5 s or more before it comes up.
  void Hold(POINT screen);
  // A key: WM_KEYDOWN, then the character it types (WM_CHAR, for the keys that type one), then
  // WM_KEYUP, to the focus window.
  void Key(UINT vk);
  // Text typed on the input panel: one WM_CHAR per UTF-16 unit to the focus window.
  void Text(const std::u16string& text);

  // --- Cursor -------------------------------------------------------------------------------
  // The device's stock cursors (IDC_ARROW, IDC_WAIT); null for other names.
  HCURSOR StockCursor(LPCWSTR name) const;
  // Makes a cursor current (null hides it); returns the previous one. A handle that is not a
  // cursor changes nothing and returns null.
  HCURSOR SetCursor(HCURSOR cursor, bool* valid);
  // "arrow", "wait" or "none", for the state dump.
  std::string CursorName() const;

 private:
  void Press(POINT screen, bool hold);
  // The window that keys and text go to: the focus window, else the active one; null for none.
  HWND KeyTarget() const;
  bool Asleep() const;

  device::Device& device_;
  HCURSOR arrow_ = nullptr;
  HCURSOR wait_ = nullptr;
  HCURSOR current_ = nullptr;  // the Pocket PC shows no cursor until a program asks for one
};

}  // namespace input
