#include <gtest/gtest.h>

#include <cstring>

#include "support/device_fixture.h"

namespace {

using LocalMemoryTest = DeviceTest;

// A program ended from outside never frees what it holds; the device takes its blocks back,
// and leaves every other process's blocks alone.
TEST_F(LocalMemoryTest, BlocksOfAnEndedProcessAreReleasedAndOthersStay) {
  DWORD keeper = RunInProcess([] {
    LocalAlloc(LPTR, 16);
    MSG msg;
    GetMessageW(&msg, NULL, 0, 0);  // waits until the process is ended
    return 0;
  });
  DWORD holder = RunInProcess([] {
    for (int i = 0; i < 3; i++) LocalAlloc(LMEM_FIXED, 100);
    MSG msg;
    GetMessageW(&msg, NULL, 0, 0);
    return 0;
  });
  ASSERT_EQ(kernel().heap().BlocksOf(holder), 3u);

  kernel().TerminateProcess(holder, 1);
  kernel().Settle();
  EXPECT_EQ(kernel().heap().BlocksOf(holder), 0u);
  EXPECT_EQ(kernel().heap().BlocksOf(keeper), 1u);

  // A process that returns from its entry loses its blocks the same way.
  DWORD returned = RunInProcess([] { return LocalAlloc(LMEM_FIXED, 8) ? 0 : 1; });
  EXPECT_EQ(kernel().heap().BlocksOf(returned), 0u);
}

TEST_F(LocalMemoryTest, ResizeKeepsTheContentsZeroesWhatIsNewAndMovesOnlyWhenAllowed) {
  char* block = static_cast<char*>(LocalAlloc(LPTR, 4));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(std::memcmp(block, "\0\0\0\0", 4), 0);
  std::memcpy(block, "abc", 4);

  // Growing may need a move, which only LMEM_MOVEABLE allows; the block stays usable.
  EXPECT_EQ(LocalReAlloc(block, 64, LMEM_ZEROINIT), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_EQ(LocalSize(block), 4u);

  char* grown = static_cast<char*>(LocalReAlloc(block, 64, LMEM_MOVEABLE | LMEM_ZEROINIT));
  ASSERT_NE(grown, nullptr);
  EXPECT_STREQ(grown, "abc");
  for (int i = 4; i < 64; i++) ASSERT_EQ(grown[i], 0) << i;
  EXPECT_EQ(LocalSize(grown), 64u);

  // Shrinking happens in place.
  EXPECT_EQ(LocalReAlloc(grown, 8, 0), grown);
  EXPECT_EQ(LocalSize(grown), 8u);
  EXPECT_EQ(LocalFree(grown), nullptr);
}

TEST_F(LocalMemoryTest, PointersThatStartNoBlockAreRefused) {
  char* block = static_cast<char*>(LocalAlloc(LMEM_FIXED, 32));
  ASSERT_NE(block, nullptr);
  int on_stack = 0;
  for (void* bad : {static_cast<void*>(block + 1), static_cast<void*>(&on_stack)}) {
    SetLastError(0);
    EXPECT_EQ(LocalFree(bad), bad);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(LocalSize(bad), 0u);
    EXPECT_EQ(LocalReAlloc(bad, 64, LMEM_MOVEABLE), nullptr);
  }
  EXPECT_EQ(LocalFree(block), nullptr);
  // Freed once, the block is gone: a second free is refused rather than followed.
  EXPECT_EQ(LocalFree(block), block);
  EXPECT_EQ(LocalAlloc(LMEM_MOVEABLE, 8), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
