// Full-screen dialogs with a Done button, the input panel, and the title bar's text for the
// foreground window.
#include <aygshell.h>

#include "gdi/gdi.h"
#include "shell_fixture.h"

namespace {

using shelltest::Received;
using shelltest::ShellTest;

// The dialog raises the input panel itself before SHInitDialog. The later check that the panel is
// hidden therefore shows that SHIDIF_SIPDOWN took it down.
TEST_F(ShellTest, DialogWithDoneButtonFillsTheScreenAndGetsOkFromTheTitleBar) {
  Received received;
  HWND dialog = StartWindowProcess(
      &received,
      [](HWND window) {
        // Shown first so that SHIDIF_SIPDOWN in the call below has a shown panel to take away.
        SipShowIM(SIPF_ON);
        SHINITDLGINFO info{SHIDIM_FLAGS, window,
                           SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
        SHInitDialog(&info);
      },
      u"Settings");
  // Full screen here means the rows between the title bar and the menu bar, across the whole
  // width. The top is one caption height down, and the bottom is the screen height less one menu
  // height.
  RECT rect = wm().Get(dialog)->rect;
  EXPECT_EQ(rect.top, GetSystemMetrics(SM_CYCAPTION));
  EXPECT_EQ(rect.bottom, GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYMENU));
  EXPECT_EQ(rect.right - rect.left, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_FALSE(shell().input_panel_shown());

  // ComputeLayout reports which dialog the bar's OK button belongs to, and where that button is.
  // The button ends two pixels short of the screen's right edge.
  shell::TitleBar::Layout layout = shell().title_bar().ComputeLayout();
  ASSERT_EQ(layout.ok_dialog, dialog);
  EXPECT_EQ(layout.ok.right, GetSystemMetrics(SM_CXSCREEN) - 2);
  // The press goes straight to the bar's window, at the middle of the OK rect and 10 pixels down
  // inside the caption. The dialog should then hear of it only as a single WM_COMMAND carrying
  // IDOK.
  wm().Post(shell().title_bar().window(), WM_LBUTTONDOWN, MK_LBUTTON,
            MAKELPARAM((layout.ok.left + layout.ok.right) / 2, 10));
  // Settle runs the posted press and the command it leads to before the received messages are
  // counted.
  kernel().Settle();
  std::vector<MSG> commands = received.Of(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(LOWORD(commands[0].wParam), IDOK);
}

TEST_F(ShellTest, InitDialogRefusesBadArguments) {
  EXPECT_FALSE(SHInitDialog(nullptr));
  // A handle that names no window makes SHInitDialog fail and set ERROR_INVALID_WINDOW_HANDLE.
  SHINITDLGINFO info{SHIDIM_FLAGS, reinterpret_cast<HWND>(uintptr_t{0x3000}), SHIDIF_DONEBUTTON};
  EXPECT_FALSE(SHInitDialog(&info));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  // SIPF_ON and SIPF_OFF succeed and flip the shell's panel state. Any other flag value is
  // refused.
  EXPECT_TRUE(SipShowIM(SIPF_ON));
  EXPECT_TRUE(shell().input_panel_shown());
  EXPECT_FALSE(SipShowIM(7));
  EXPECT_TRUE(SipShowIM(SIPF_OFF));
  EXPECT_FALSE(shell().input_panel_shown());
}

TEST_F(ShellTest, TitleBarShowsTheForegroundTitleAndNoticesChanges) {
  HWND bar = shell().title_bar().window();
  ASSERT_NE(bar, nullptr);
  wm::Window* w = wm().Get(bar);
  // The bar is a topmost HHTaskBar window that belongs to the shell's own process and is exactly
  // one caption high.
  EXPECT_EQ(w->class_name, u"HHTaskBar");
  EXPECT_EQ(w->pid, shell().pid());
  EXPECT_TRUE(w->ex_style & WS_EX_TOPMOST);
  EXPECT_EQ(w->rect.bottom, GetSystemMetrics(SM_CYCAPTION));
  EXPECT_EQ(shell().title_bar().ShownTitle(), u"Start");  // the Today screen

  Received received;
  HWND window = StartWindowProcess(&received, {}, u"Calendar");
  EXPECT_EQ(wm().foreground(), window);
  EXPECT_EQ(shell().title_bar().ShownTitle(), u"Calendar");
  wm::CreateParams owned;  // a second, untitled window of the same program
  owned.class_name = u"ShellTestWindow";
  owned.style = WS_VISIBLE;
  owned.parent = window;
  owned.width = owned.height = 50;
  // Created in Calendar's process with Calendar as parent, the untitled window becomes the
  // foreground. The bar then keeps showing Calendar's title instead of an empty one.
  HWND untitled = wm().Create(owned, wm().Get(window)->pid);
  ASSERT_EQ(wm().foreground(), untitled);
  EXPECT_EQ(shell().title_bar().ShownTitle(), u"Calendar");  // its owner's
  DestroyWindow(untitled);
  kernel().Settle();
  // Once the untitled window is destroyed and everything settles, the bar has no paint left
  // pending.
  EXPECT_FALSE(w->needs_paint);
  // Scans the GDI log for any operation on the bar's window. Clearing the log before each step
  // limits the check to what that step drew.
  auto drew_on_bar = [&] {
    for (const auto& op : device().gdi().draw_ops())
      if (op.window == bar) return true;
    return false;
  };
  device().gdi().ClearDrawOps();
  // Renaming the foreground window has to repaint the bar within Settle alone, with no clock
  // advance.
  SetWindowTextW(window, u"Calendar - May");
  kernel().Settle();  // at once, before the bar's next look
  EXPECT_EQ(shell().title_bar().ShownTitle(), u"Calendar - May");
  EXPECT_TRUE(drew_on_bar());
  device().gdi().ClearDrawOps();
  // A second later the title is unchanged, so the bar must not have drawn again.
  kernel().AdvanceTime(1000);
  EXPECT_FALSE(drew_on_bar());  // nothing new: no repaint
}

TEST_F(ShellTest, TitleBarFollowsATapThatBringsAnotherProgramForwardAtOnce) {
  HWND bar = shell().title_bar().window();
  Received first_received, second_received;
  HWND first = StartWindowProcess(&first_received, {}, u"Calendar");
  HWND second = StartWindowProcess(&second_received, {}, u"Notes");
  // Notes covers only the rows from 200 down, so a tap higher up lands on Calendar.
  MoveWindow(second, 0, 200, 240, 94, TRUE);  // leaves the top of Calendar showing
  kernel().Settle();
  ASSERT_EQ(wm().foreground(), second);
  device().gdi().ClearDrawOps();
  // The clock reading is taken before the tap so it can be compared with the reading after Settle.
  uint64_t before = kernel().now();
  input().Tap(POINT{100, 100});
  kernel().Settle();
  ASSERT_EQ(wm().foreground(), first);
  EXPECT_EQ(kernel().now(), before);  // no time passed: the bar did not wait for its timer
  bool drew_title = false;
  // The bar must have drawn Calendar's title in reaction to the tap alone.
  for (const auto& op : device().gdi().draw_ops())
    if (op.window == bar && op.text == u"Calendar") drew_title = true;
  EXPECT_TRUE(drew_title);
}

}  // namespace
