// SHRecognizeGesture answers for the tap in progress and the window that got it, never for an
// older tap or another window's.
#include <gtest/gtest.h>

#include <pkfuncs.h>

#include "gdi/gdi.h"
#include "gdi/surface.h"
#include "input/hold_ring.h"
#include "input/input.h"
#include "recording_window.h"
#include "wm/wm.h"

namespace {

class GestureTest : public InputTest {
 protected:
  // A process with a top-level window and a child in it that never ask what a tap was.
  void StartSilentProcess(RECT top, HWND* top_window, RECT child, HWND* child_window) {
    RunInProcess([=] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = DefWindowProcW;
      wc.lpszClassName = u"Silent";
      RegisterClassW(&wc);
      *top_window = CreateWindowExW(0, u"Silent", u"Silent", WS_VISIBLE, top.left, top.top,
                                    top.right - top.left, top.bottom - top.top, nullptr, nullptr,
                                    nullptr, nullptr);
      *child_window = CreateWindowExW(0, u"Silent", u"", WS_CHILD | WS_VISIBLE, child.left,
                                      child.top, child.right - child.left, child.bottom - child.top,
                                      *top_window, nullptr, nullptr, nullptr);
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
      return 0;
    });
  }

  static DWORD Ask(HWND client) {
    SHRGINFO info{sizeof(info), client, {10, 10}, SHRG_RETURNCMD};
    return SHRecognizeGesture(&info);
  }
};

constexpr DWORD kHold = GN_CONTEXTMENU;

TEST_F(GestureTest, HoldIsAnsweredOnlyToItsWindowWhileItsTapIsInProgress) {
  HWND other = nullptr, silent = nullptr, silent_child = nullptr;
  StartProcess({0, 30, 240, 290}, &other);
  StartSilentProcess({0, 30, 240, 150}, &silent, {10, 10, 110, 60}, &silent_child);
  const POINT kOnTheChild{40, 60};
  const struct {
    const char* who;
    HWND (*asker)(HWND other, HWND silent, HWND child);
    bool after_settling;
    DWORD answer;
  } cases[] = {
      {"the window held, during the tap", [](HWND, HWND, HWND c) { return c; }, false, kHold},
      {"its top-level window, during the tap", [](HWND, HWND s, HWND) { return s; }, false, kHold},
      {"another program's window", [](HWND o, HWND, HWND) { return o; }, false, 0},
      {"no window", [](HWND, HWND, HWND) { return HWND{}; }, false, 0},
      {"the window held, after the device settled", [](HWND, HWND, HWND c) { return c; }, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    device().input().Hold(kOnTheChild);
    if (c.after_settling) kernel().Settle();
    EXPECT_EQ(Ask(c.asker(other, silent, silent_child)), c.answer);
    kernel().Settle();
  }
  // The hold reached the silent child, which never asked; the other window saw no tap at all.
  EXPECT_TRUE(Received(WM_LBUTTONDOWN).empty());
}

TEST_F(GestureTest, AHoldIsToldOnceAndATapOrNoTapIsPlain) {
  HWND silent = nullptr, child = nullptr;
  StartSilentProcess({0, 30, 240, 150}, &silent, {10, 10, 110, 60}, &child);
  EXPECT_EQ(Ask(child), 0u);  // no tap yet
  device().input().Hold({40, 60});
  EXPECT_EQ(Ask(child), kHold);
  EXPECT_EQ(Ask(child), 0u);  // the program has its menu up; the stylus is lifted by now
  kernel().Settle();
  device().input().Tap({40, 60});
  EXPECT_EQ(Ask(child), 0u);
}

TEST_F(GestureTest, EachTapIsRecordedWithWhereWhenWhichWindowAndItsNumber) {
  HWND silent = nullptr, child = nullptr;
  StartSilentProcess({0, 30, 240, 150}, &silent, {10, 10, 110, 60}, &child);
  const input::StylusState& stylus = device().input().stylus();
  EXPECT_EQ(stylus.last(), nullptr);
  kernel().AdvanceTime(1234);
  device().input().Hold({40, 60});
  ASSERT_NE(stylus.in_progress(), nullptr);
  EXPECT_EQ(stylus.in_progress()->sequence, 1u);
  EXPECT_EQ(stylus.in_progress()->down.x, 40);
  EXPECT_EQ(stylus.in_progress()->down.y, 60);
  EXPECT_EQ(stylus.in_progress()->down_time, 1234u);
  EXPECT_TRUE(stylus.in_progress()->held);
  EXPECT_EQ(stylus.in_progress()->window, child);
  kernel().Settle();
  EXPECT_EQ(stylus.in_progress(), nullptr);
  device().input().Tap({200, 120});
  ASSERT_NE(stylus.in_progress(), nullptr);
  EXPECT_EQ(stylus.in_progress()->sequence, 2u);
  EXPECT_FALSE(stylus.in_progress()->held);
  EXPECT_EQ(stylus.in_progress()->window, silent);
}

// A white window that asks what each tap was at the point it went down, and looks at the
// screen under the ring's first dot right after the answer.
struct RingWatch {
  DWORD gesture = 0;
  uint32_t pixel_after_answer = 0;
};
RingWatch* g_watch = nullptr;

uint32_t ScreenPixel(POINT p) {
  gdi::Gdi& gdi = device::Device::Current().gdi();
  return gdi.pixels()[p.y * gdi.width() + p.x] & 0xFFFFFFu;
}

LRESULT CALLBACK RingWatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_LBUTTONDOWN) return DefWindowProcW(window, message, wParam, lParam);
  POINT at{LOWORD(lParam), HIWORD(lParam)};
  SHRGINFO info{sizeof(info), window, at, SHRG_RETURNCMD};
  g_watch->gesture = SHRecognizeGesture(&info);
  ClientToScreen(window, &at);
  g_watch->pixel_after_answer = ScreenPixel(input::HoldRingDot(at, 0));
  return 0;
}

TEST_F(GestureTest, AHoldShowsARingOfDotsAroundThePointUntilTheWindowRepaints) {
  RingWatch watch;
  g_watch = &watch;
  RunInProcess([] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = RingWatchProc;
    wc.lpszClassName = u"RingWatch";
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClassW(&wc);
    CreateWindowExW(0, u"RingWatch", u"Ring", WS_VISIBLE, 0, 30, 240, 260, nullptr, nullptr,
                    nullptr, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
    return 0;
  });
  const POINT kHeld{120, 150};
  for (int i = 0; i < input::kHoldRingDots; ++i)
    ASSERT_EQ(ScreenPixel(input::HoldRingDot(kHeld, i)), 0xFFFFFFu);
  device().input().Tap(kHeld);  // a plain tap draws nothing
  kernel().Settle();
  EXPECT_EQ(watch.gesture, 0u);
  EXPECT_EQ(watch.pixel_after_answer, 0xFFFFFFu);

  device().gdi().ClearDrawOps();
  device().input().Hold(kHeld);
  kernel().Settle();
  EXPECT_EQ(watch.gesture, kHold);
  EXPECT_EQ(watch.pixel_after_answer,
            gdi::ToPixel(input::kHoldRingColour));  // shown while it is answered
  int dots = 0;
  for (const gdi::DrawOp& op : device().gdi().draw_ops())
    if (op.op == "FillRect" && op.colour == input::kHoldRingColour) ++dots;
  EXPECT_EQ(dots, input::kHoldRingDots);
  for (int i = 0; i < input::kHoldRingDots; ++i)  // gone once the window painted again
    EXPECT_EQ(ScreenPixel(input::HoldRingDot(kHeld, i)), 0xFFFFFFu);
  g_watch = nullptr;
}

TEST_F(GestureTest, BadGestureInfoIsRefused) {
  SHRGINFO info{sizeof(info), nullptr, {10, 10}, SHRG_RETURNCMD};
  info.cbSize = 12;
  const struct {
    const char* what;
    SHRGINFO* info;
  } cases[] = {{"no record", nullptr}, {"a record of the wrong size", &info}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetLastError(0);
    EXPECT_EQ(SHRecognizeGesture(c.info), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
}

// A reset that a program asks for comes while the device's hooks run; the stylus state must
// follow the input made anew each time, not the one the reset ended.
TEST_F(GestureTest, ResetsRequestedByProgramsLeaveAFreshStylus) {
  Boot();
  for (int reset = 0; reset < 2; ++reset) {
    RunInProcess([] {
      DWORD returned = 0;
      KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, &returned);
      return 0;
    });
    kernel().Settle();
    EXPECT_EQ(device().input().stylus().last(), nullptr);
  }
  HWND silent = nullptr, child = nullptr;
  StartSilentProcess({0, 30, 240, 150}, &silent, {10, 10, 110, 60}, &child);
  device().input().Hold({40, 60});
  EXPECT_EQ(Ask(child), kHold);
  kernel().Settle();
  EXPECT_EQ(device().input().stylus().in_progress(), nullptr);
}

}  // namespace
