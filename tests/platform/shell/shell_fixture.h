// A booted device (shell and title bar up) and small programs for the shell's tests: a window
// that records the messages it receives, inside a process of its own.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "input/input.h"
#include "support/device_fixture.h"
#include "shell/shell.h"
#include "wm/wm.h"
#include <aygshell.h>
#include <windows.h>

namespace shelltest {

// The messages a test window received, in order.
struct Received {
  std::vector<MSG> messages;
  std::vector<NMHDR> notifications;  // WM_NOTIFY headers, read while the sender waited
  // When set, the window asks what the tap was (SHRecognizeGesture) on each such message.
  UINT asks_gesture_on = 0;
  std::vector<DWORD> gestures;  // the answers, in order
  std::vector<MSG> Of(UINT message) const {
    std::vector<MSG> out;
    for (const MSG& m : messages)
      if (m.message == message) out.push_back(m);
    return out;
  }
};

inline LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* received = reinterpret_cast<Received*>(GetWindowLongPtrW(window, GWL_USERDATA));
  if (received && message != WM_PAINT && message != WM_ERASEBKGND)
    received->messages.push_back(MSG{window, message, wParam, lParam, 0, {0, 0}});
  if (received && message == WM_NOTIFY && lParam)
    received->notifications.push_back(*reinterpret_cast<const NMHDR*>(lParam));
  if (received && received->asks_gesture_on && message == received->asks_gesture_on) {
    SHRGINFO info{sizeof(info), window, {10, 10}, SHRG_RETURNCMD};
    received->gestures.push_back(SHRecognizeGesture(&info));
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Inside a process: a visible top-level window that records its messages into `received`.
inline HWND MakeRecordingWindow(Received* received, const char16_t* title = u"Test Window") {
  WNDCLASSW cls{};
  cls.lpfnWndProc = &RecordingProc;
  cls.lpszClassName = u"ShellTestWindow";
  RegisterClassW(&cls);  // a second window of the process finds the class there already
  HWND window = CreateWindowExW(0, u"ShellTestWindow", title, WS_VISIBLE, 0, 26, 240, 268, nullptr,
                                nullptr, nullptr, nullptr);
  SetWindowLongPtrW(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(received));
  return window;
}

// Inside a process: dispatches messages until the quit message.
inline void RunMessageLoop() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
}

class ShellTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    Boot();
  }

  shell::Shell& shell() { return device().shell(); }
  input::Input& input() { return device().input(); }
  wm::WindowManager& wm() { return device().wm(); }

  // Starts a process that makes a recording window, runs `then` with it (inside the process),
  // and then dispatches its messages until it quits. Returns the window.
  HWND StartWindowProcess(Received* received, std::function<void(HWND)> then = {},
                          const char16_t* title = u"Test Window") {
    HWND made = nullptr;
    RunInProcess([received, then, title, &made] {
      made = MakeRecordingWindow(received, title);
      if (then) then(made);
      RunMessageLoop();
      return 0;
    });
    return made;
  }
};

}  // namespace shelltest
