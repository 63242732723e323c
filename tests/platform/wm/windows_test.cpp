#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

#include "support/device_fixture.h"
#include "wm/wm.h"

namespace {

// What a test window saw: each message with its wParam and lParam, and the thread it ran on.
struct Recorder {
  struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    uint64_t time;
  };
  std::vector<Seen> seen;
  std::thread::id thread;
  LRESULT app_result = 0;
  int invalidate_after_paint = 0;  // paints that invalidate the window again once validated
  bool default_activate = false;   // WM_ACTIVATE goes on to DefWindowProc, which takes the focus

  int Count(UINT message) const {
    int n = 0;
    for (const Seen& s : seen) n += s.message == message;
    return n;
  }
};

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* recorder = reinterpret_cast<Recorder*>(GetWindowLongPtrW(window, GWL_USERDATA));
  if (recorder) {
    recorder->seen.push_back({message, wParam, lParam, GetTickCount()});
    recorder->thread = std::this_thread::get_id();
  }
  switch (message) {
    case WM_PAINT:
      ValidateRect(window, nullptr);
      if (recorder && recorder->invalidate_after_paint > 0) {
        --recorder->invalidate_after_paint;
        InvalidateRect(window, nullptr, TRUE);
      }
      return 0;
    case WM_APP: return recorder ? recorder->app_result : 0;
    case WM_ACTIVATE:
      return recorder && recorder->default_activate
                 ? DefWindowProcW(window, message, wParam, lParam)
                 : 0;
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return 0;
  }
}

class WindowTest : public DeviceTest {
 protected:
  // Starts a process that makes one window and runs its message loop; returns the window.
  HWND StartWindowProcess(const char16_t* title, Recorder* recorder, RECT rect = {0, 26, 240, 294},
                          DWORD style = WS_VISIBLE) {
    HWND made = nullptr;
    RunInProcess([=, &made] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = RecordingProc;
      wc.lpszClassName = u"TestWindow";
      RegisterClassW(&wc);
      made = CreateWindowExW(0, u"TestWindow", title, style, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                             nullptr, recorder);
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
      return 0;
    });
    return made;
  }
};

TEST_F(WindowTest, TimersFireAtTheirDeviceTimes) {
  Recorder recorder;
  HWND window = StartWindowProcess(u"Timer", &recorder);
  ASSERT_NE(window, nullptr);
  RunInProcess([&] { return static_cast<int>(SetTimer(window, 9, 500, nullptr)); });
  kernel().AdvanceTime(1600);
  std::vector<uint64_t> fired;
  for (const auto& s : recorder.seen)
    if (s.message == WM_TIMER && s.wParam == 9) fired.push_back(s.time);
  EXPECT_EQ(fired, (std::vector<uint64_t>{500, 1000, 1500}));
}

// A wait of any length fires every timer due in it, each at its own time: a day at once gives a
// refresh every 3 s and a tick every 750 ms (more wake-ups than any fixed budget would allow),
// none skipped and none out of order.
TEST_F(WindowTest, DayLongWaitFiresEveryTimerInOrder) {
  constexpr uint64_t kDayMs = 24ull * 60 * 60 * 1000;
  Recorder recorder;
  HWND window = StartWindowProcess(u"Day", &recorder);
  ASSERT_NE(window, nullptr);
  RunInProcess([&] {
    return static_cast<int>(SetTimer(window, 1, 3000, nullptr) &&
                            SetTimer(window, 2, 750, nullptr));
  });
  uint64_t start = kernel().now();
  kernel().AdvanceTime(kDayMs);
  EXPECT_EQ(kernel().now(), start + kDayMs);
  std::map<WPARAM, uint64_t> count, last;
  bool in_order = true;
  for (const auto& s : recorder.seen) {
    if (s.message != WM_TIMER) continue;
    uint64_t period = s.wParam == 1 ? 3000 : 750;
    in_order = in_order && s.time == last[s.wParam] + period;
    last[s.wParam] = s.time;
    ++count[s.wParam];
  }
  EXPECT_EQ(count[1], kDayMs / 3000);
  EXPECT_EQ(count[2], kDayMs / 750);
  EXPECT_TRUE(in_order) << "a timer fired off its period";
}

// What a paint handler invalidates after validating itself (a window it moved uncovering part of
// it, say) is painted next; it is not lost when the handler returns.
TEST_F(WindowTest, InvalidationAfterValidatingInPaintIsPaintedNext) {
  Recorder recorder;
  recorder.invalidate_after_paint = 1;
  HWND window = StartWindowProcess(u"Again", &recorder);
  ASSERT_NE(window, nullptr);
  kernel().Settle();
  EXPECT_EQ(recorder.Count(WM_PAINT), 2);
  EXPECT_FALSE(device().wm().Get(window)->needs_paint);
}

TEST_F(WindowTest, ZeroPeriodTimerCannotStopTheClock) {
  Recorder recorder;
  HWND window = StartWindowProcess(u"Busy", &recorder);
  SetTimer(window, 1, 0, nullptr);
  kernel().AdvanceTime(20);
  EXPECT_EQ(kernel().now(), 20u);
  EXPECT_LE(recorder.Count(WM_TIMER), 20);
  EXPECT_GE(recorder.Count(WM_TIMER), 1);
}

TEST_F(WindowTest, SentMessageRunsOnTheThreadOfTheWindowsProcess) {
  Recorder recorder;
  recorder.app_result = 42;
  HWND window = StartWindowProcess(u"Target", &recorder);
  std::thread::id creator = recorder.thread;
  EXPECT_EQ(SendMessageW(window, WM_APP, 1, 2), 42);
  EXPECT_EQ(recorder.thread, creator);
  EXPECT_NE(recorder.thread, std::this_thread::get_id());
}

TEST_F(WindowTest, ActivatingAnotherWindowTellsBothWhoTheOtherIs) {
  Recorder a, b;
  HWND first = StartWindowProcess(u"First", &a);
  HWND second = StartWindowProcess(u"Second", &b);
  EXPECT_EQ(GetForegroundWindow(), second);
  a.seen.clear();
  b.seen.clear();
  EXPECT_TRUE(SetForegroundWindow(first));
  ASSERT_EQ(b.Count(WM_ACTIVATE), 1);
  ASSERT_EQ(a.Count(WM_ACTIVATE), 1);
  for (const auto& s : b.seen)
    if (s.message == WM_ACTIVATE) {
      EXPECT_EQ(LOWORD(s.wParam), WA_INACTIVE);
      EXPECT_EQ(reinterpret_cast<HWND>(s.lParam), first);
    }
  EXPECT_EQ(GetForegroundWindow(), first);
  EXPECT_EQ(device().wm().TopLevelWindows().front(), first);
}

TEST_F(WindowTest, TheFocusGoesWithActivationAndNeverStaysInAnInactiveWindow) {
  Recorder a, b;
  b.default_activate = true;
  HWND first = StartWindowProcess(u"First", &a);
  HWND second = StartWindowProcess(u"Second", &b);
  EXPECT_EQ(GetFocus(), second);
  // The first window's procedure takes no focus when it becomes active: nobody has it.
  EXPECT_TRUE(SetForegroundWindow(first));
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(b.Count(WM_KILLFOCUS), 1);
  SetForegroundWindow(second);
  EXPECT_EQ(GetFocus(), second);
  // Hidden while no other window can become active, the window is told it is no longer active
  // and loses the focus.
  ShowWindow(first, SW_HIDE);
  b.seen.clear();
  ShowWindow(second, SW_HIDE);
  EXPECT_EQ(GetForegroundWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  std::vector<UINT> heard;
  for (const auto& s : b.seen)
    if (s.message != WM_PAINT && s.message != WM_ERASEBKGND) heard.push_back(s.message);
  EXPECT_EQ(heard, (std::vector<UINT>{WM_SHOWWINDOW, WM_ACTIVATE, WM_KILLFOCUS}));
}

TEST_F(WindowTest, MinimizedWindowGoesBackStaysVisibleAndTheNextOneIsActive) {
  Recorder a, b;
  HWND first = StartWindowProcess(u"First", &a);
  HWND second = StartWindowProcess(u"Second", &b);
  ShowWindow(second, SW_MINIMIZE);
  EXPECT_TRUE(IsWindowVisible(second));
  EXPECT_TRUE(IsIconic(second));
  EXPECT_EQ(GetForegroundWindow(), first);
  EXPECT_EQ(device().wm().TopLevelWindows().back(), second);
  SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(second) | 1));
  EXPECT_FALSE(IsIconic(second));
  EXPECT_EQ(GetForegroundWindow(), second);
}

TEST_F(WindowTest, DestroyedWindowHandleFailsEverywhere) {
  Recorder recorder;
  HWND window = StartWindowProcess(u"Gone", &recorder);
  PostMessageW(window, WM_CLOSE, 0, 0);
  kernel().Settle();
  EXPECT_FALSE(IsWindow(window));
  WCHAR text[8] = u"x";
  RECT rect;
  EXPECT_EQ(GetWindowTextW(window, text, 8), 0);
  EXPECT_EQ(text[0], 0);
  EXPECT_FALSE(ShowWindow(window, SW_SHOW));
  EXPECT_FALSE(GetWindowRect(window, &rect));
  EXPECT_EQ(SendMessageW(window, WM_APP, 0, 0), 0);
  EXPECT_FALSE(PostMessageW(window, WM_APP, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_EQ(GetWindowThreadProcessId(window, nullptr), 0u);
  EXPECT_FALSE(DestroyWindow(window));
}

TEST_F(WindowTest, WindowsAboveAreCutFromTheVisibleRegionAndTakeTheTap) {
  Recorder below, above;
  HWND back = StartWindowProcess(u"Back", &below, RECT{0, 0, 100, 100});
  HWND front = StartWindowProcess(u"Front", &above, RECT{50, 50, 150, 150});
  wm::Region region = device().wm().VisibleRegion(back);
  EXPECT_TRUE(region.Contains(10, 10));
  EXPECT_TRUE(region.Contains(99, 10));
  EXPECT_FALSE(region.Contains(60, 60));
  EXPECT_EQ(device().wm().WindowFromPoint(POINT{60, 60}), front);
  EXPECT_EQ(device().wm().WindowFromPoint(POINT{10, 10}), back);
  EXPECT_EQ(device().wm().WindowFromPoint(POINT{200, 200}), nullptr);
}

// EnumWindows' callback: appends each window to the vector it is given.
BOOL CALLBACK CollectWindow(HWND window, LPARAM windows) {
  reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

TEST_F(WindowTest, FindAndEnumerateTopLevelWindows) {
  Recorder a, b;
  HWND first = StartWindowProcess(u"Alpha", &a);
  HWND second = StartWindowProcess(u"Beta", &b);
  EXPECT_EQ(FindWindowW(u"testwindow", u"Alpha"), first);
  EXPECT_EQ(FindWindowW(nullptr, u"Beta"), second);
  EXPECT_EQ(FindWindowW(u"TestWindow", u"alpha"), nullptr);
  std::vector<HWND> order;
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&order));
  EXPECT_EQ(order, (std::vector<HWND>{second, first}));
}

TEST_F(WindowTest, TextIsCutToTheCallersBuffer) {
  Recorder recorder;
  HWND window = StartWindowProcess(u"Calculator", &recorder);
  WCHAR buffer[5];
  EXPECT_EQ(GetWindowTextW(window, buffer, 5), 4);
  EXPECT_EQ(std::u16string(buffer), u"Calc");
  EXPECT_EQ(GetClassNameW(window, buffer, 5), 4);
  EXPECT_EQ(std::u16string(buffer), u"Test");
  EXPECT_EQ(GetWindowTextW(window, buffer, 0), 0);
}

TEST_F(WindowTest, PaintRequestsArriveAfterPostedMessages) {
  Recorder recorder;
  HWND window = StartWindowProcess(u"Paint", &recorder);
  recorder.seen.clear();
  PostMessageW(window, WM_APP, 0, 0);
  InvalidateRect(window, nullptr, TRUE);
  kernel().Settle();
  ASSERT_EQ(recorder.seen.size(), 2u);
  EXPECT_EQ(recorder.seen[0].message, static_cast<UINT>(WM_APP));
  EXPECT_EQ(recorder.seen[1].message, static_cast<UINT>(WM_PAINT));
}

}  // namespace
