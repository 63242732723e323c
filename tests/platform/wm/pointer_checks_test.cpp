// What the window manager checks of a pointer it is handed in a message: a WM_TIMER's timer
// procedure must be one the caller gave SetTimer, and DefWindowProc's text messages refuse a
// pointer into the first 64 KB, where nothing is ever mapped.
#include <gtest/gtest.h>

#include "plain_windows_fixture.h"

namespace {

int counted_timer_calls = 0;

void CALLBACK CountingTimerProc(HWND, UINT, UINT_PTR, DWORD) {
  ++counted_timer_calls;
}

// Dispatches a WM_TIMER naming CountingTimerProc, as a message posted by hand would.
void DispatchCountingTimer() {
  MSG msg{nullptr, WM_TIMER, 1, reinterpret_cast<LPARAM>(&CountingTimerProc), 0, {0, 0}};
  DispatchMessageW(&msg);
}

using PointerChecksTest = PlainWindowsTest;

TEST_F(PointerChecksTest, DispatchCallsOnlyATimerProcedureTheCallerSetATimerWith) {
  counted_timer_calls = 0;
  RunInProcess([] {
    DispatchCountingTimer();
    return 0;
  });
  EXPECT_EQ(counted_timer_calls, 0) << "a procedure nobody set a timer with";

  // Another process's timer (it stays running, waiting for messages).
  RunInProcess(
      [] {
        SetTimer(nullptr, 0, 60000, CountingTimerProc);
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0)) {
        }
        return 0;
      },
      u"\\other.exe");
  RunInProcess([] {
    DispatchCountingTimer();
    return 0;
  });
  EXPECT_EQ(counted_timer_calls, 0) << "another process's procedure";

  RunInProcess([] {
    SetTimer(nullptr, 0, 60000, CountingTimerProc);
    DispatchCountingTimer();
    return 0;
  });
  EXPECT_EQ(counted_timer_calls, 1) << "the caller's own procedure";
}

TEST_F(PointerChecksTest, DefaultTextMessagesRefuseAPointerIntoTheFirst64K) {
  HWND window = Make(1);
  ASSERT_EQ(DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"Kept")), TRUE);
  const struct {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  } cases[] = {
      {WM_SETTEXT, 0, 0x1234},
      {WM_SETTEXT, 0, 0xFFFF},
      {WM_GETTEXT, 10, 0x1234},
      {WM_GETTEXT, 10, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lParam);
    SetLastError(0);
    EXPECT_EQ(DefWindowProcW(window, c.message, c.wParam, c.lParam), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
  WCHAR text[10] = {};
  EXPECT_EQ(DefWindowProcW(window, WM_GETTEXT, 10, reinterpret_cast<LPARAM>(text)), 4);
  EXPECT_EQ(std::u16string(text), u"Kept");
  EXPECT_EQ(DefWindowProcW(window, WM_SETTEXT, 0, 0), TRUE) << "0 is no text";
  EXPECT_EQ(wm().Get(window)->title, u"");
}

}  // namespace
