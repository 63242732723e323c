// Velloran's settings dialogs as a person meets them: opened from the View menu, their
// controls read and changed, closed through Done; and the stored Settings record read back.
#pragma once
#include <string>

#include "program/app/command_fixture.h"

namespace program_test {

class SettingsDialogTest : public CommandTest {
 protected:
  // Velloran's open dialog that holds a control with this id; null when none.
  HWND DialogWith(int id) {
    HWND main = MainWindow();
    const wm::Window* w = device().wm().Get(main);
    if (!w) return nullptr;
    for (HWND window : device().wm().WindowsOf(w->pid))
      if (window != main && Control(window, id)) return window;
    return nullptr;
  }
  std::u16string TextIn(HWND dialog, int id) {
    return device().wm().Get(Control(dialog, id))->title;
  }
  void Type(HWND dialog, int id, const std::u16string& text) {
    device().wm().Send(Control(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  bool Checked(HWND dialog, int id) {
    return device().wm().Send(Control(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  void Tap(HWND dialog, int id) {
    const RECT& r = device().wm().Get(Control(dialog, id))->rect;
    Press({(r.left + r.right) / 2, (r.top + r.bottom) / 2}, false);
  }
  void Done(HWND dialog) {
    device().wm().Post(dialog, WM_COMMAND, IDOK, 0);
    kernel().Settle();
  }

  // The stored Settings record, field by field.
  std::vector<uint8_t> StoredSettings() { return StoredValue(u"Settings")->data; }
  uint32_t Stored32(size_t at) {
    std::vector<uint8_t> s = StoredSettings();
    return s[at] | s[at + 1] << 8 | s[at + 2] << 16 | static_cast<uint32_t>(s[at + 3]) << 24;
  }
  uint32_t StoredFlags() { return Stored32(0); }
  uint32_t StoredRefresh() { return Stored32(4); }
  uint32_t StoredCurrentPane() { return Stored32(8); }
  uint32_t StoredPaneCount() { return Stored32(12); }
  int StoredLines(int pane) {
    std::vector<uint8_t> s = StoredSettings();
    return static_cast<int16_t>(s[16 + 2 * pane] | s[17 + 2 * pane] << 8);
  }
  std::u16string StoredTitle(int pane) {
    std::vector<uint8_t> s = StoredSettings();
    return TextOf({s.begin() + 28 + 52 * pane, s.begin() + 28 + 52 * (pane + 1)});
  }
};

}  // namespace program_test
