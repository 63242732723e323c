// Which window a process is asked to paint: the window manager keeps, per process, the windows
// that need painting, and must follow invalidation, validation, destruction and the reuse of a
// destroyed window's handle slot by another process's window.
#include <gtest/gtest.h>

#include "plain_windows_fixture.h"

namespace {

constexpr DWORD kFirstPid = 0x11;
constexpr DWORD kSecondPid = 0x13;

class PaintRequestsTest : public PlainWindowsTest {
 protected:
  // The window whose WM_PAINT the process would take next (left in place), or null.
  HWND NextPaint(DWORD pid, HWND filter = nullptr) {
    MSG msg{};
    if (!wm().TakeMessage(pid, filter, WM_PAINT, WM_PAINT, false, &msg)) return nullptr;
    return msg.hwnd;
  }
};

TEST_F(PaintRequestsTest, FollowInvalidationValidationAndDestruction) {
  HWND first = Make(kFirstPid, WS_VISIBLE);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(wm().HasMessage(kFirstPid));
  EXPECT_EQ(NextPaint(kFirstPid), first);
  EXPECT_FALSE(wm().HasMessage(kSecondPid));

  wm().Validate(first);
  EXPECT_FALSE(wm().HasMessage(kFirstPid));
  EXPECT_EQ(NextPaint(kFirstPid), nullptr);

  wm().Invalidate(first, true);
  EXPECT_EQ(NextPaint(kFirstPid), first);
  uint32_t slot = kernel::HandleTable::SlotOf(kernel::ToValue(first));
  ASSERT_TRUE(wm().Destroy(first));
  EXPECT_FALSE(wm().HasMessage(kFirstPid));
  EXPECT_EQ(NextPaint(kFirstPid), nullptr);

  // Another process's window takes the freed slot: its paint request is its own process's.
  HWND second = Make(kSecondPid, 0);
  ASSERT_EQ(kernel::HandleTable::SlotOf(kernel::ToValue(second)), slot);
  wm().Invalidate(second, true);
  EXPECT_FALSE(wm().HasMessage(kFirstPid));
  EXPECT_EQ(NextPaint(kFirstPid), nullptr);
  EXPECT_EQ(NextPaint(kSecondPid), second);
}

TEST_F(PaintRequestsTest, FilteredTakeGivesTheFilteredWindowElseTheParentFirst) {
  HWND parent = Make(kFirstPid, WS_VISIBLE);
  HWND child = Make(kFirstPid, WS_CHILD | WS_VISIBLE, parent);
  HWND other = Make(kFirstPid, WS_VISIBLE);
  ASSERT_TRUE(parent && child && other);
  struct Case {
    const char* name;
    HWND validated;  // made valid before the take, or null
    HWND filter;
    HWND expected;
  } cases[] = {
      {"no filter: the oldest window, a parent before its child", nullptr, nullptr, parent},
      {"the child asked for", nullptr, child, child},
      {"the parent asked for", nullptr, parent, parent},
      {"a window that needs no paint asked for", other, other, nullptr},
      {"the parent painted: its child next", parent, nullptr, child},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (HWND window : {parent, child, other}) wm().Invalidate(window, false);
    if (c.validated) wm().Validate(c.validated);
    EXPECT_EQ(NextPaint(kFirstPid, c.filter), c.expected);
  }
}

}  // namespace
