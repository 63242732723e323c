// A fresh device with a plain window class whose windows are made straight through the window
// manager for made-up pids, no process running: for tests of the window manager's own records.
#pragma once
#include <gtest/gtest.h>

#include "support/device_fixture.h"
#include "wm/wm.h"

class PlainWindowsTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    wm::WindowClass plain;
    plain.name = u"Plain";
    plain.proc = DefWindowProcW;
    wm().RegisterClass(plain, 0);
  }

  wm::WindowManager& wm() { return device().wm(); }

  // A 100 by 100 window of the plain class below the title bar, as the process's own.
  HWND Make(DWORD pid, DWORD style = 0, HWND parent = nullptr) {
    wm::CreateParams params;
    params.class_name = u"Plain";
    params.style = style;
    params.width = 100;
    params.height = 100;
    params.y = 30;
    params.parent = parent;
    return wm().Create(params, pid);
  }
};
