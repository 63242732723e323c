/*
 * Checks how the device routes stylus taps, holds, keys and text to windows made by InputTest's
 * recording process. It covers which window a tap lands in and in what client coordinates, how
 * covering, disabled windows, an open message box and sleep stop delivery, and how a tap activates
 * a window. It also checks how the title bar's ok button becomes a WM_COMMAND. Each act is
 * followed by kernel().Settle() so the process's message loop has delivered it before Received
 * reads the log.
 */
#include <gtest/gtest.h>

#include "hardware/hardware.h"
#include "input/input.h"
#include "recording_window.h"
#include "wm/wm.h"

namespace {

TEST_F(InputTest, TapReachesTheWindowUnderItInClientCoordinates) {
  HWND top = nullptr, child = nullptr;
  StartProcess({0, 30, 240, 290}, &top, {10, 20, 110, 70}, &child);
  device().input().Tap({30, 60});  // the child's client origin is (10, 50) on the screen
  kernel().Settle();
  std::vector<Seen> downs = Received(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].window, child);
  EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
  // So x is 30 − 10 = 20 and y is 60 − 50 = 10.
  EXPECT_EQ(LOWORD(downs[0].lParam), 20);
  EXPECT_EQ(HIWORD(downs[0].lParam), 10);
  std::vector<Seen> ups = Received(WM_LBUTTONUP);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0].window, child);
  EXPECT_EQ(ups[0].lParam, downs[0].lParam);

  device().input().Tap({200, 200});  // outside the child: the top-level window's client
  kernel().Settle();
  downs = Received(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[1].window, top);
  // The top-level window's client starts at screen (0, 30), so (200, 200) becomes (200, 170).
  EXPECT_EQ(LOWORD(downs[1].lParam), 200);
  EXPECT_EQ(HIWORD(downs[1].lParam), 170);
}

TEST_F(InputTest, CoveredWindowGetsNoTapAndAnUncoveredPartComesForward) {
  HWND below = nullptr, above = nullptr;
  StartProcess({0, 30, 240, 290}, &below);
  // Started second, this window is the active one and covers the band y 100 to 200 of the one
  // below.
  StartProcess({0, 100, 240, 200}, &above);
  ASSERT_EQ(device().wm().active(), above);

  device().input().Tap({50, 150});
  kernel().Settle();
  std::vector<Seen> downs = Received(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].window, above);
  EXPECT_EQ(device().wm().active(), above);

  // y 50 lies above the covering window, so only the lower window is under this point.
  device().input().Tap({50, 50});
  kernel().Settle();
  downs = Received(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[1].window, below);
  EXPECT_EQ(device().wm().active(), below);  // the tap brought it forward
}

TEST_F(InputTest, DisabledWindowTakesNoTap) {
  HWND top = nullptr, child = nullptr;
  StartProcess({0, 30, 240, 290}, &top, {10, 20, 110, 70}, &child, WS_VISIBLE,
               WS_VISIBLE | WS_DISABLED);
  // A disabled control: the tap falls to the window it sits in.
  device().input().Tap({30, 60});
  kernel().Settle();
  std::vector<Seen> downs = Received(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].window, top);
  EXPECT_EQ(LOWORD(downs[0].lParam), 30);
  // The child is passed over, so the point is read in the top-level window's client: (30, 60 −
  // 30).
  EXPECT_EQ(HIWORD(downs[0].lParam), 30);

  // A disabled top-level window (as under a modal box): nobody gets the tap.
  EnableWindow(top, FALSE);
  device().input().Tap({30, 60});
  device().input().Tap({200, 200});
  kernel().Settle();
  // Still one: neither tap on the disabled top-level window or its child was delivered.
  EXPECT_EQ(Received(WM_LBUTTONDOWN).size(), 1u);
}

TEST_F(InputTest, HoldIsReportedByGestureRecognitionDuringItsTap) {
  HWND top = nullptr;
  StartProcess({0, 30, 240, 290}, &top);
  // Gesture recognition answers for the tap in progress, so each act is settled before the
  // next, as the runner does.
  device().input().Hold({40, 40});
  kernel().Settle();
  device().input().Tap({40, 40});
  kernel().Settle();
  std::vector<Seen> downs = Received(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0].gesture, static_cast<DWORD>(GN_CONTEXTMENU));
  EXPECT_EQ(downs[1].gesture, 0u);
}

TEST_F(InputTest, KeysAndTextGoToTheFocusWindow) {
  HWND top = nullptr, child = nullptr;
  StartProcess({0, 30, 240, 290}, &top, {10, 20, 110, 70}, &child);
  device().input().Key(VK_DOWN);  // no focus set: the active window
  kernel().Settle();
  RunInProcess([&] { return SetFocus(child) ? 0 : 1; });
  device().input().Key('A');
  device().input().Text(u"7\u00e9");
  kernel().Settle();

  std::vector<Seen> downs = Received(WM_KEYDOWN);
  // Text makes no key messages, so only VK_DOWN and 'A' appear here.
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0].window, top);
  EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>(VK_DOWN));
  EXPECT_EQ(downs[1].window, child);
  EXPECT_EQ(Received(WM_KEYUP).size(), 2u);
  // VK_DOWN types nothing; 'A' types a small a; the text arrives unit by unit.
  std::vector<Seen> chars = Received(WM_CHAR);
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>(u'a'));
  EXPECT_EQ(chars[1].wParam, static_cast<WPARAM>(u'7'));
  EXPECT_EQ(chars[2].wParam, static_cast<WPARAM>(u'\u00e9'));
  for (const Seen& c : chars) EXPECT_EQ(c.window, child);
}

TEST_F(InputTest, SleepingDeviceTakesNoInput) {
  HWND top = nullptr;
  StartProcess({0, 30, 240, 290}, &top);
  device().hardware().PressPowerButton();
  device().input().Tap({40, 40});
  device().input().Key(VK_UP);
  device().input().Text(u"x");
  kernel().Settle();
  EXPECT_EQ(Received(WM_LBUTTONDOWN).size(), 0u);
  EXPECT_EQ(Received(WM_KEYDOWN).size(), 0u);
  EXPECT_EQ(Received(WM_CHAR).size(), 0u);

  // A second press wakes the device; the input given while it slept was not kept, so only this new
  // tap arrives.
  device().hardware().PressPowerButton();
  device().input().Tap({40, 40});
  kernel().Settle();
  EXPECT_EQ(Received(WM_LBUTTONDOWN).size(), 1u);
}

TEST_F(InputTest, OpenMessageBoxTakesTheTapsOfTheWindowsBelow) {
  Boot();
  HWND top = nullptr;
  StartProcess({0, 30, 240, 290}, &top);
  int answer = -1;
  RunInProcess([&] {
    answer = MessageBoxW(top, u"Sure?", u"Test", MB_YESNO);
    return 0;
  });
  // MessageBoxW has not returned, so the process is still inside the box's modal loop.
  ASSERT_EQ(answer, -1);           // the box is open
  device().input().Tap({5, 280});  // the window's corner, outside the box
  kernel().Settle();
  EXPECT_EQ(Received(WM_LBUTTONDOWN).size(), 0u);
  EXPECT_EQ(answer, -1);
}

TEST_F(InputTest, TitleBarOkTapsTheForegroundDialogsOkOnly) {
  Boot();
  HWND top = nullptr;
  StartProcess({0, 26, 240, 294}, &top);
  ASSERT_EQ(device().wm().foreground(), top);
  EXPECT_FALSE(device().input().TapTitleBarOk()) << "a window without the ok button";
  // Giving the window the ok-button style through the window manager's record lets the title-bar
  // tap succeed.
  device().wm().Get(top)->ex_style |= WS_EX_CAPTIONOKBTN;
  ASSERT_TRUE(device().input().TapTitleBarOk());
  kernel().Settle();
  std::vector<Seen> commands = Received(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].window, top);
  // The ok button sends IDOK as a command to the foreground window itself.
  EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(IDOK));
  EXPECT_TRUE(Received(WM_LBUTTONDOWN).empty()) << "the tap is the title bar's";
}

}  // namespace
