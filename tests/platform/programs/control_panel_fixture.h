// A booted device with helpers to drive the control panel: its applet library as a program
// calls it, its page list in the registry, and the control-panel windows on the screen.
#pragma once
#include <cpl.h>

#include <optional>
#include <string>
#include <vector>

#include "device/state_dump.h"
#include "gdi/gdi.h"
#include "kernel/text.h"
#include "support/device_fixture.h"

class ControlPanelTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    Boot();
  }

  // Calls cplmain.cpl's CPlApplet as a program finds it: by LoadLibraryW and GetProcAddressW.
  LONG Applet(UINT message, LPARAM page = 0, LPARAM record = 0) {
    HMODULE library = LoadLibraryW(u"cplmain.cpl");
    // Through void (*)(), as a program casts an address it looked up.
    auto applet = reinterpret_cast<APPLET_PROC>(
        reinterpret_cast<void (*)()>(GetProcAddressW(library, u"CPlApplet")));
    EXPECT_NE(applet, nullptr);
    if (!applet) return -1;
    LONG result = applet(nullptr, message, page, record);
    kernel().Settle();
    return result;
  }

  // The name CPL_NEWINQUIRE gives for a page, or nullopt when it refuses.
  std::optional<std::u16string> PageName(LPARAM page) {
    NEWCPLINFO info{};
    info.dwSize = sizeof info;
    if (Applet(CPL_NEWINQUIRE, page, reinterpret_cast<LPARAM>(&info)) != 0) return std::nullopt;
    return std::u16string(info.szName);
  }

  // Gives the device these pages; nullopt removes the list.
  void SetPages(const std::optional<std::vector<std::u16string>>& pages) {
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"ControlPanel\\cplmain", 0,
                                             nullptr, 0, 0, nullptr, &key, nullptr));
    if (!pages) {
      RegDeleteValueW(key, u"Pages");
    } else {
      std::u16string chars;
      for (const std::u16string& page : *pages) chars += page + u'\0';
      chars += u'\0';
      RegSetValueExW(key, u"Pages", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(chars.data()),
                     static_cast<DWORD>(chars.size() * sizeof(char16_t)));
    }
    RegCloseKey(key);
  }

  // Starts \Windows\ctlpnl.exe as the launcher does and lets the device settle.
  void StartControlPanel(const std::u16string& command_line) {
    std::u16string line = command_line;
    ASSERT_TRUE(CreateProcessW(u"\\Windows\\ctlpnl.exe", line.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, nullptr, nullptr, nullptr));
    kernel().Settle();
  }

  // The control panel's windows as the state dump shows them.
  std::vector<nlohmann::json> ControlPanelWindows() {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& window : device::DumpWindows(device()))
      if (window["class"] == "CtlPnl") found.push_back(window);
    return found;
  }

  // The title of the one control-panel window; fails the test unless exactly one is open.
  std::string ControlPanelTitle() {
    std::vector<nlohmann::json> windows = ControlPanelWindows();
    EXPECT_EQ(windows.size(), 1u);
    return windows.empty() ? "" : windows[0]["title"].get<std::string>();
  }

  // The texts the control-panel window drew in its last paint, in order.
  std::vector<std::u16string> ControlPanelTexts() {
    HWND window = FindWindowW(u"CtlPnl", nullptr);
    std::vector<std::u16string> texts;
    for (const gdi::DrawOp& op : device().gdi().draw_ops()) {
      if (op.window != window) continue;
      if (op.op == "FillRect") texts.clear();  // a paint starts with the background
      if (op.op == "DrawText") texts.push_back(op.text);
    }
    return texts;
  }
};
