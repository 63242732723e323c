#include <gtest/gtest.h>

#include <thread>

#include "support/device_fixture.h"
#include "wm/wm.h"

namespace {

using SchedulerTest = DeviceTest;

TEST_F(SchedulerTest, ProcessRunsOnItsOwnThreadAndEndsWithItsExitCode) {
  std::thread::id seen;
  DWORD seen_pid = 0;
  DWORD pid = RunInProcess([&] {
    seen = std::this_thread::get_id();
    seen_pid = GetCurrentProcessId();
    return 7;
  });
  EXPECT_NE(seen, std::this_thread::get_id());
  EXPECT_EQ(seen_pid, pid);
  kernel::Process* p = kernel().FindProcess(pid);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->state, kernel::ProcessState::Exited);
  EXPECT_EQ(p->exit_code, 7);
  EXPECT_TRUE(kernel().RunningProcesses().empty());
}

TEST_F(SchedulerTest, SleepMovesTheVirtualClockWithoutWaiting) {
  uint64_t before = kernel().now();
  RunInProcess([] {
    Sleep(5000);
    return 0;
  });
  EXPECT_EQ(kernel().now(), before + 5000);
}

TEST_F(SchedulerTest, ProcessWaitingForAMessageRunsWhenOnePostedToItArrives) {
  int handled = 0;
  RunInProcess([&] {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) {
      if (msg.message == WM_APP) ++handled;
    }
    return static_cast<int>(msg.wParam);
  });
  kernel::Process* p = kernel().RunningProcesses().at(0);
  EXPECT_EQ(p->state, kernel::ProcessState::Waiting);
  device().wm().PostQuit(p->pid, 0);  // a posted quit ends its loop
  EXPECT_EQ(handled, 0);
  kernel().Settle();
  EXPECT_EQ(p->state, kernel::ProcessState::Exited);
}

TEST_F(SchedulerTest, TerminatingAWaitingProcessRunsNoMoreOfItsCode) {
  bool after_wait = false;
  DWORD pid = RunInProcess([&] {
    MSG msg;
    GetMessageW(&msg, nullptr, 0, 0);
    after_wait = true;
    return 0;
  });
  kernel().TerminateProcess(pid, 3);
  EXPECT_FALSE(after_wait);
  EXPECT_EQ(kernel().FindProcess(pid)->state, kernel::ProcessState::Exited);
  EXPECT_EQ(kernel().FindProcess(pid)->exit_code, 3);
}

TEST_F(SchedulerTest, DeviceShutdownEndsProcessesThatNeverReturn) {
  RunInProcess([] {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) {
    }
    return 0;
  });
  EXPECT_EQ(kernel().RunningProcesses().size(), 1u);
  // TearDown destroys the device; it must not hang or leak the thread.
}

}  // namespace
