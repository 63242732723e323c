#include "kernel/api_guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "support/device_fixture.h"

namespace {

using ApiGuardTest = DeviceTest;

TEST_F(ApiGuardTest, FailureBecomesTheFailureValueAndTheCallersLastError) {
  struct Case {
    const char* name;
    std::function<int()> body;
    int expected;
    DWORD error;
  };
  const Case cases[] = {
      {"success", [] { return 5; }, 5, 0},
      {"refused", []() -> int { kernel::Refuse(ERROR_INVALID_PARAMETER); }, -1,
       ERROR_INVALID_PARAMETER},
      {"required lookup missing",
       [] { return kernel::Require(static_cast<int*>(nullptr), ERROR_INVALID_HANDLE); }, -1,
       ERROR_INVALID_HANDLE},
      {"out of memory", []() -> int { throw std::bad_alloc(); }, -1, ERROR_OUTOFMEMORY},
      {"other failure", []() -> int { throw std::runtime_error("broken"); }, -1,
       ERROR_INTERNAL_ERROR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DWORD pid = RunInProcess([&] {
      SetLastError(0);
      EXPECT_EQ(kernel::Guarded(-1, c.body), c.expected);
      EXPECT_EQ(GetLastError(), c.error);
      return 0;
    });
    EXPECT_EQ(kernel().FindProcess(pid)->last_error, c.error);
  }
}

// Entries that answer with an error code return what failed as their answer and leave the
// last error as it was.
TEST_F(ApiGuardTest, CodeAnsweringEntriesReturnTheFailureAsTheirCode) {
  SetLastError(7);
  EXPECT_EQ(kernel::GuardedCode([] { return ERROR_SUCCESS; }), ERROR_SUCCESS);
  EXPECT_EQ(kernel::GuardedCode([]() -> LONG { kernel::Refuse(ERROR_INVALID_HANDLE); }),
            ERROR_INVALID_HANDLE);
  EXPECT_EQ(kernel::GuardedCode([]() -> LONG { throw std::bad_alloc(); }), ERROR_OUTOFMEMORY);
  EXPECT_EQ(GetLastError(), 7u);
}

TEST_F(ApiGuardTest, EndingProcessPassesThroughTheGuard) {
  bool after_guard = false;
  DWORD pid = RunInProcess([&] {
    kernel::Guarded(FALSE, []() -> BOOL { throw kernel::ProcessTerminated{}; });
    after_guard = true;
    return 0;
  });
  EXPECT_FALSE(after_guard);
  EXPECT_EQ(kernel().FindProcess(pid)->state, kernel::ProcessState::Exited);
}

TEST(ApiGuardWithoutDevice, FailsAtOnceWithoutRunningTheBody) {
  ASSERT_EQ(device::Device::CurrentOrNull(), nullptr);
  bool ran = false;
  EXPECT_EQ(kernel::Guarded(-1,
                            [&] {
                              ran = true;
                              return 1;
                            }),
            -1);
  kernel::Guarded([&] { ran = true; });
  EXPECT_FALSE(ran);
}

}  // namespace
