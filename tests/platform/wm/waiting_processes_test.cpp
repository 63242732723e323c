// Which processes the window manager reports as having a message waiting: the scheduler pumps
// only those, so a way of giving a process a message that the report misses leaves the program
// deaf, and a process whose messages are all taken must drop out of it.
#include <gtest/gtest.h>

#include <functional>

#include "kernel/kernel.h"
#include "plain_windows_fixture.h"

namespace {

// Below every real pid, so that the device's own programs never come first.
constexpr DWORD kIdlePid = 0x11;
constexpr DWORD kBusyPid = 0x13;

class WaitingProcessesTest : public PlainWindowsTest {
 protected:
  // Takes every message the process has, as its message loop would.
  void TakeAll(DWORD pid) {
    MSG msg{};
    while (wm().TakeMessage(pid, nullptr, 0, 0, true, &msg))
      if (msg.message == WM_PAINT) wm().Validate(msg.hwnd);
  }
};

TEST_F(WaitingProcessesTest, EachWayAMessageArrivesIsReportedUntilItIsTaken) {
  struct Case {
    const char* name;
    std::function<void(HWND busy)> arrive;
  };
  const Case cases[] = {
      {"posted", [&](HWND busy) { wm().Post(busy, WM_USER, 0, 0); }},
      {"quit", [&](HWND) { wm().PostQuit(kBusyPid, 0); }},
      {"paint request", [&](HWND busy) { wm().Invalidate(busy, true); }},
      {"timer falls due",
       [&](HWND busy) {
         wm().SetTimer(busy, 1, 500, nullptr, kBusyPid);
         EXPECT_NE(wm().NextWaiting(kBusyPid), kBusyPid) << "not due yet";
         device().kernel().AdvanceTime(500);
       }},
  };
  HWND idle = Make(kIdlePid);
  ASSERT_NE(idle, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND busy = Make(kBusyPid);
    ASSERT_NE(busy, nullptr);
    TakeAll(kIdlePid);
    TakeAll(kBusyPid);
    ASSERT_NE(wm().NextWaiting(kIdlePid), kIdlePid);
    ASSERT_NE(wm().NextWaiting(kBusyPid), kBusyPid);

    c.arrive(busy);
    EXPECT_EQ(wm().NextWaiting(kIdlePid), kBusyPid) << "the idle process is passed over";
    TakeAll(kBusyPid);
    EXPECT_NE(wm().NextWaiting(kBusyPid), kBusyPid);
    wm().KillTimer(busy, 1, kBusyPid);
    wm().Destroy(busy);
  }
}

}  // namespace
