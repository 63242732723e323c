// Test windows that record the input messages they receive, made inside a process that runs a
// message loop, as a program's windows are.
#pragma once
#include <aygshell.h>

#include <vector>

#include "support/device_fixture.h"

struct Seen {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD gesture;  // for WM_LBUTTONDOWN: what the shell's gesture recognition answered
};

class InputTest : public DeviceTest {
 protected:
  // Messages the windows of this test received, in order; input messages only.
  static std::vector<Seen>& seen() {
    static std::vector<Seen> messages;
    return messages;
  }

  void SetUp() override {
    DeviceTest::SetUp();
    seen().clear();
  }

  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_LBUTTONDOWN: {
        SHRGINFO info{sizeof(info), window, {LOWORD(lParam), HIWORD(lParam)}, SHRG_RETURNCMD};
        seen().push_back({window, message, wParam, lParam, SHRecognizeGesture(&info)});
        return 0;
      }
      case WM_LBUTTONUP:
      case WM_KEYDOWN:
      case WM_KEYUP:
      case WM_CHAR:
      case WM_VSCROLL:
      case WM_COMMAND:
      case WM_ACTIVATE: seen().push_back({window, message, wParam, lParam, 0}); return 0;
      case WM_PAINT: ValidateRect(window, nullptr); return 0;
      default: return DefWindowProcW(window, message, wParam, lParam);
    }
  }

  // Starts a process that makes a top-level window (and, when child is not empty, a child in
  // it) and runs its message loop. Returns the windows through the pointers.
  void StartProcess(RECT top, HWND* top_window, RECT child = {}, HWND* child_window = nullptr,
                    DWORD top_style = WS_VISIBLE, DWORD child_style = WS_VISIBLE) {
    RunInProcess([=] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = Proc;
      wc.lpszClassName = u"InputTest";
      RegisterClassW(&wc);
      *top_window = CreateWindowExW(0, u"InputTest", u"Top", top_style, top.left, top.top,
                                    top.right - top.left, top.bottom - top.top, nullptr, nullptr,
                                    nullptr, nullptr);
      if (child_window)
        *child_window =
            CreateWindowExW(0, u"InputTest", u"Child", WS_CHILD | child_style, child.left,
                            child.top, child.right - child.left, child.bottom - child.top,
                            *top_window, reinterpret_cast<HMENU>(7), nullptr, nullptr);
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
      return 0;
    });
  }

  std::vector<Seen> Received(UINT message) const {
    std::vector<Seen> out;
    for (const Seen& s : seen())
      if (s.message == message) out.push_back(s);
    return out;
  }
};
