// Dialogs made inside a process, as the program makes them, with a dialog procedure that
// records what it is told.
#pragma once
#include <functional>
#include <vector>

#include "input/input.h"
#include "kernel/kernel.h"
#include "support/program_state.h"
#include "support/device_fixture.h"

struct DialogMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  int state;  // WM_COMMAND: the sender's check state at that moment; WM_INITDIALOG: controls made
  DRAWITEMSTRUCT item;  // WM_DRAWITEM: a copy of the item
};

class DialogTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    log().clear();
    init_result() = TRUE;
  }

  static std::vector<DialogMessage>& log() {
    static std::vector<DialogMessage> messages;
    return messages;
  }
  static BOOL& init_result() {
    static BOOL result = TRUE;
    return result;
  }

  // The dialog procedure of every test dialog: it records each message; at WM_INITDIALOG it
  // puts 5 in a control 1034 if there is one; it colours control 1007 blue on white, and
  // answers WM_APP through DWLP_MSGRESULT.
  static INT_PTR CALLBACK RecordingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogMessage seen{message, wParam, lParam, 0, {}};
    switch (message) {
      case WM_INITDIALOG:
        seen.state = static_cast<int>(GetWindow(dialog, GW_CHILD) != nullptr);
        if (GetDlgItem(dialog, 1034)) SetDlgItemInt(dialog, 1034, 5, FALSE);
        log().push_back(seen);
        return init_result();
      case WM_COMMAND:
        seen.state = static_cast<int>(IsDlgButtonChecked(dialog, LOWORD(wParam)));
        log().push_back(seen);
        return TRUE;
      case WM_DRAWITEM:
        seen.item = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        log().push_back(seen);
        return TRUE;
      case WM_CTLCOLORSTATIC:
        if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) != 1007) return FALSE;
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 255));
        return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
      case WM_APP: SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 42); return TRUE;
      default: log().push_back(seen); return FALSE;
    }
  }

  std::vector<DialogMessage> Logged(UINT message) const {
    std::vector<DialogMessage> out;
    for (const DialogMessage& m : log())
      if (m.message == message) out.push_back(m);
    return out;
  }

  // A module whose resources are Velloran's, as the program's own module is.
  HINSTANCE VelloranModule() { return AddVelloranModule(kernel()); }

  // Makes a dialog inside a process, which then runs its message loop with IsDialogMessageW,
  // as the program does; returns the dialog (null when it could not be made).
  HWND Open(std::function<HWND()> make) {
    dialog_ = nullptr;
    RunInProcess([this, make] {
      dialog_ = make();
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0))
        if (!IsDialogMessageW(dialog_, &msg)) DispatchMessageW(&msg);
      return 0;
    });
    return dialog_;
  }

  // One of Velloran's dialog templates, made as the program makes it.
  HWND OpenVelloran(WORD id, HWND owner = nullptr, LPARAM param = 0) {
    HINSTANCE module = VelloranModule();
    return Open([=] {
      HRSRC found = FindResourceW(module, MAKEINTRESOURCE(id), RT_DIALOG);
      auto t = static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(module, found)));
      return CreateDialogIndirectParamW(module, t, owner, RecordingProc, param);
    });
  }

  void TapOn(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    device().input().Tap({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    kernel().Settle();
  }

  std::u16string TextOf(HWND window) {
    WCHAR text[256];
    GetWindowTextW(window, text, 256);
    return text;
  }

  HWND dialog_ = nullptr;
};
