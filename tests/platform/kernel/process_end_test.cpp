// A program that ends without destroying anything (returning from its entry, or ended from
// outside) leaves the device holding what it held before the program started: its windows,
// classes, timers, tray icons, menus, GDI objects, image lists, icons, registry keys, file
// searches, process handles and heap all go.
#include <gtest/gtest.h>

#include <commctrl.h>
#include <shellapi.h>

#include <functional>
#include <vector>

#include <winreg.h>

#include "device/resource_dump.h"
#include "gdi/objects_api.h"
#include "shell/shell.h"
#include "support/device_fixture.h"
#include "wm/wm.h"

namespace {

// The two ways a program ends without cleaning up after itself.
struct Ending {
  const char* how;
  bool waits;  // waits for input until ended from outside; else returns from its entry
};
constexpr Ending kEndings[] = {{"returns from its entry", false}, {"is ended from outside", true}};

class ProcessEndTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    Boot();
  }

  // What a leak would show: the dump's counts, and the objects the dump does not list.
  nlohmann::json Held() {
    nlohmann::json held = device::DumpResources(device());
    held.erase("heaps");
    held["handles"] = kernel().handles().CountAll();
    held["tray_icons"] = device().shell().tray().icons().size();
    held["timers"] = device().wm().timers().size();
    return held;
  }

  // Runs a program that calls make, then returns from its entry or, when waits, waits for input
  // until it is ended from outside (it is still running when this returns).
  DWORD RunThenEnd(std::function<void()> make, bool waits) {
    return RunInProcess([make, waits] {
      make();
      MSG msg;
      while (waits && GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
      return 0;
    });
  }

  void EndFromOutside(DWORD pid, int exit_code = 1) {
    kernel().TerminateProcess(pid, exit_code);
    kernel().Settle();
  }

  // How many registry keys, file searches and process handles are open.
  std::vector<size_t> OpenCounts() {
    const kernel::HandleTable& handles = kernel().handles();
    return {handles.Count(kernel::ObjectType::RegistryKey),
            handles.Count(kernel::ObjectType::FindSearch),
            handles.Count(kernel::ObjectType::Process)};
  }
};

// Makes one of everything a program may leave behind and returns the window.
HWND MakeEverything() {
  WNDCLASSW cls{};
  cls.lpfnWndProc = DefWindowProcW;
  cls.lpszClassName = u"Leaver";
  cls.hbrBackground = CreateSolidBrush(RGB(1, 2, 3));
  RegisterClassW(&cls);
  HWND window = CreateWindowExW(0, u"Leaver", u"Leaver", WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                nullptr, nullptr, nullptr);
  CreateWindowExW(0, u"Leaver", u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, window, nullptr, nullptr,
                  nullptr);
  std::vector<uint32_t> pixels(16 * 16, 0xFF00FF00);
  HICON icon = gdi::CreateIconFromPixels(16, 16, pixels.data());
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR, 1, 1);
  ImageList_ReplaceIcon(list, -1, icon);
  ImageList_GetIcon(list, 0, 0);
  CreatePen(PS_SOLID, 1, 0);
  CreateCompatibleDC(nullptr);
  HDC dc = GetDC(window);
  SelectObject(dc, CreateSolidBrush(RGB(4, 5, 6)));
  CreateMenu();
  NOTIFYICONDATAW tray{};
  tray.cbSize = sizeof(tray);
  tray.hWnd = window;
  tray.uID = 7;
  tray.uFlags = NIF_ICON;
  tray.hIcon = icon;
  Shell_NotifyIcon(NIM_ADD, &tray);
  SetTimer(window, 1, 1000, nullptr);
  LocalAlloc(LMEM_FIXED, 100);
  return window;
}

// What a program opens by name rather than makes: a registry key, a file search, and the
// handles of a program it starts.
struct OpenedHandles {
  HKEY key = nullptr;
  HANDLE search = INVALID_HANDLE_VALUE;
  PROCESS_INFORMATION started{};
};

OpenedHandles OpenHandles(const char16_t* program) {
  OpenedHandles opened;
  RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Opener", 0, nullptr, 0, 0, nullptr, &opened.key,
                  nullptr);
  WIN32_FIND_DATAW found;
  opened.search = FindFirstFileW(u"\\Windows\\*", &found);
  CreateProcessW(program, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr,
                 &opened.started);
  return opened;
}

TEST_F(ProcessEndTest, WhatAProgramLeftBehindGoesWhenItEnds) {
  for (const Ending& ending : kEndings) {
    SCOPED_TRACE(ending.how);
    nlohmann::json before = Held();
    DWORD pid = RunThenEnd([] { MakeEverything(); }, ending.waits);
    if (ending.waits) {
      ASSERT_NE(Held(), before);
      ASSERT_EQ(kernel().heap().BlocksOf(pid), 1u);
      EndFromOutside(pid);
    }
    EXPECT_EQ(Held(), before);
    EXPECT_EQ(kernel().heap().BlocksOf(pid), 0u);
    EXPECT_FALSE(device().wm().FindClass(u"Leaver", pid));
  }
}

// An object stays as long as the program that made it: another program's end leaves it alone.
TEST_F(ProcessEndTest, AnotherProcessEndingLeavesAProgramsObjectsAlone) {
  HBRUSH kept = nullptr;
  DWORD keeper = RunThenEnd([&kept] { kept = CreateSolidBrush(RGB(9, 9, 9)); }, true);
  RunThenEnd([] { MakeEverything(); }, false);
  EXPECT_NE(kernel().handles().Find(kernel::ToValue(kept)), nullptr);
  EndFromOutside(keeper);
  EXPECT_EQ(kernel().handles().Find(kernel::ToValue(kept)), nullptr);
}

// Keys, searches and process handles belong to the process that opened them, not to the process
// a handle names: an opener that ends leaves none behind, and a live opener's handles keep
// working, its handle to a program that has since ended included.
TEST_F(ProcessEndTest, KeysSearchesAndProcessHandlesGoWithTheProcessThatOpenedThem) {
  const std::vector<size_t> before = OpenCounts();
  OpenedHandles kept;
  DWORD keeper = RunThenEnd([&kept] { kept = OpenHandles(u"\\Windows\\calc.exe"); }, true);
  ASSERT_NE(kept.key, nullptr);
  ASSERT_NE(kept.search, INVALID_HANDLE_VALUE);
  ASSERT_NE(kept.started.hProcess, nullptr);
  const std::vector<size_t> with_keeper = OpenCounts();

  for (const Ending& ending : kEndings) {
    SCOPED_TRACE(ending.how);
    DWORD opener = RunThenEnd([] { OpenHandles(u"\\Windows\\notes.exe"); }, ending.waits);
    if (ending.waits) {
      ASSERT_NE(OpenCounts(), with_keeper);
      EndFromOutside(opener);
    }
    EXPECT_EQ(OpenCounts(), with_keeper);
  }

  EndFromOutside(kept.started.dwProcessId, 7);
  DWORD exit_code = 0;
  EXPECT_TRUE(GetExitCodeProcess(kept.started.hProcess, &exit_code));
  EXPECT_EQ(exit_code, 7u);
  EXPECT_EQ(WaitForSingleObject(kept.started.hProcess, 0), WAIT_OBJECT_0);
  DWORD value = 1;
  EXPECT_EQ(RegSetValueExW(kept.key, u"Still", 0, REG_DWORD, reinterpret_cast<BYTE*>(&value),
                           sizeof value),
            ERROR_SUCCESS);
  WIN32_FIND_DATAW found;
  EXPECT_TRUE(FindNextFileW(kept.search, &found));

  EndFromOutside(keeper);
  EXPECT_EQ(OpenCounts(), before);
}

}  // namespace
