// TrackPopupMenuEx: a popup modal for the caller, chosen or dismissed by the user, with the
// choice returned or posted, and every popup kept for the state dump.
#include "gdi/gdi.h"
#include "shell_fixture.h"

namespace {

using shelltest::Received;
using shelltest::ShellTest;

class PopupMenuTest : public ShellTest {
 protected:
  // Starts a process whose window shows a menu (Stop 40056, a separator, a grey Hide 40055,
  // Exit 40023) at (x, y) with `flags` once, and keeps TrackPopupMenuEx's result.
  void ShowMenu(UINT flags, int x = 100, int y = 100) {
    window_ = StartWindowProcess(&received_, [this, flags, x, y](HWND window) {
      HMENU menu = CreatePopupMenu();
      AppendMenuW(menu, MF_STRING, 40056, u"Stop");
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      AppendMenuW(menu, MF_STRING | MF_GRAYED, 40055, u"Hide");
      AppendMenuW(menu, MF_STRING, 40023, u"E&xit");
      result_ = TrackPopupMenuEx(menu, flags, x, y, window, nullptr);
      DestroyMenu(menu);
      returned_ = true;
    });
  }
  // A screen pixel as a COLORREF, to compare with the system colours.
  COLORREF ScreenColour(int x, int y) {
    const gdi::Gdi& gdi = device().gdi();
    uint32_t rgb = gdi.pixels()[y * gdi.stride() + x];
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  }
  POINT CentreOf(size_t item) {
    RECT r = shell().open_popup()->item_rects.at(item);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  Received received_;
  HWND window_ = nullptr;
  BOOL result_ = -1;
  bool returned_ = false;
};

TEST_F(PopupMenuTest, ModalUntilChosenThenReturnsTheCommand) {
  ShowMenu(TPM_RETURNCMD);
  ASSERT_NE(shell().open_popup(), nullptr);
  EXPECT_FALSE(returned_);
  HWND popup = shell().open_popup()->window;
  EXPECT_TRUE(IsWindowVisible(popup));
  EXPECT_TRUE(input().ChooseMenuItem(u"Exit"));  // as shown: the '&' only marks a letter
  kernel().Settle();
  EXPECT_TRUE(returned_);
  EXPECT_EQ(result_, 40023);
  EXPECT_EQ(shell().open_popup(), nullptr);
  EXPECT_FALSE(IsWindow(popup));
  EXPECT_TRUE(received_.Of(WM_COMMAND).empty());  // returned, not posted
}

TEST_F(PopupMenuTest, WithoutReturnCommandTheChoiceIsPostedToTheOwner) {
  ShowMenu(0);
  input().Tap(CentreOf(0));
  kernel().Settle();
  EXPECT_EQ(result_, TRUE);
  std::vector<MSG> commands = received_.Of(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, 40056u);
}

TEST_F(PopupMenuTest, SeparatorsAndGreyItemsCannotBeChosen) {
  ShowMenu(TPM_RETURNCMD);
  EXPECT_FALSE(input().ChooseMenuItem(u"Hide"));
  EXPECT_FALSE(input().ChooseMenuItem(u"Nothing like it"));
  input().Tap(CentreOf(1));   // the separator: the menu stays open
  input().Hold(CentreOf(2));  // the grey item: likewise, held or not
  kernel().Settle();
  EXPECT_FALSE(returned_);
  ASSERT_NE(shell().open_popup(), nullptr);
  EXPECT_TRUE(received_.Of(WM_LBUTTONDOWN).empty());  // the menu took both taps
  EXPECT_TRUE(input().DismissMenu());
  kernel().Settle();
  EXPECT_EQ(result_, 0);
}

TEST_F(PopupMenuTest, ATapOutsideDismisses) {
  ShowMenu(TPM_RETURNCMD);
  RECT menu = shell().open_popup()->rect;
  input().Tap(POINT{menu.right + 5, menu.bottom + 5});
  kernel().Settle();
  EXPECT_TRUE(returned_);
  EXPECT_EQ(result_, 0);
  EXPECT_TRUE(received_.Of(WM_LBUTTONDOWN).empty());  // the menu took the tap that closed it
  input().Tap(POINT{10, 100});                        // nothing open: the window below gets the tap
  kernel().Settle();
  EXPECT_EQ(received_.Of(WM_LBUTTONDOWN).size(), 1u);
  EXPECT_FALSE(input().DismissMenu());
  EXPECT_FALSE(input().ChooseMenuItem(u"Stop"));
}

TEST_F(PopupMenuTest, PlacedByTheAlignmentFlagsAndKeptOnScreen) {
  const struct {
    const char* what;
    UINT flags;
    int x, y;
    bool right_at_x, bottom_at_y;
  } cases[] = {
      {"left and top at the point", 0, 50, 60, false, false},
      {"right-aligned", TPM_RIGHTALIGN, 200, 60, true, false},
      {"bottom-aligned", TPM_BOTTOMALIGN, 50, 290, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShowMenu(c.flags | TPM_RETURNCMD, c.x, c.y);
    RECT r = shell().open_popup()->rect;
    EXPECT_EQ(c.right_at_x ? r.right : r.left, c.x);
    EXPECT_EQ(c.bottom_at_y ? r.bottom : r.top, c.y);
    input().DismissMenu();
    kernel().Settle();
  }
  ShowMenu(TPM_RIGHTALIGN | TPM_BOTTOMALIGN | TPM_RETURNCMD, 10, 12);  // off the top-left
  EXPECT_EQ(shell().open_popup()->rect.left, 0);
  EXPECT_EQ(shell().open_popup()->rect.top, 0);
  input().DismissMenu();
  kernel().Settle();
  ShowMenu(TPM_RETURNCMD, 235, 318);  // would run off the bottom-right corner
  RECT r = shell().open_popup()->rect;
  EXPECT_LE(r.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_LE(r.bottom, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_GE(r.left, 0);
  EXPECT_GE(r.top, 0);
}

TEST_F(PopupMenuTest, EveryPopupIsKeptWithItsChoice) {
  ShowMenu(TPM_RETURNCMD);
  input().ChooseMenuItem(u"Stop");
  kernel().Settle();
  ShowMenu(TPM_RETURNCMD);
  nlohmann::json popups = shell().DumpPopupMenus();
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_EQ(popups[0]["chosen"], 40056);
  EXPECT_TRUE(popups[1]["chosen"].is_null());  // still open
  const nlohmann::json& items = popups[0]["items"];
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0]["text"], "Stop");
  EXPECT_EQ(items[0]["id"], 40056);
  EXPECT_EQ(items[1]["separator"], true);
  EXPECT_EQ(items[3]["text"], "E&xit");
  input().DismissMenu();
  kernel().Settle();
  EXPECT_TRUE(shell().DumpPopupMenus()[1]["chosen"].is_null());  // dismissed
}

TEST_F(PopupMenuTest, TheCallersTimersRunWhileTheMenuIsOpen) {
  ShowMenu(TPM_RETURNCMD);
  SetTimer(window_, 582, 1000, nullptr);
  kernel().AdvanceTime(2500);
  EXPECT_EQ(received_.Of(WM_TIMER).size(), 2u);
  EXPECT_FALSE(returned_);
}

TEST_F(PopupMenuTest, PostedMessagesRunAndAWindowClosedMeanwhileIsSafe) {
  // The caller's refresh, run from the menu's loop, closes another window of the caller; the
  // menu stays open and still answers.
  Received other_received;
  HWND other = nullptr;
  window_ = StartWindowProcess(&received_, [&](HWND window) {
    other = shelltest::MakeRecordingWindow(&other_received, u"Other");
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 40056, u"Stop");
    result_ = TrackPopupMenuEx(menu, TPM_RETURNCMD, 100, 100, window, nullptr);
    DestroyMenu(menu);
    returned_ = true;
  });
  ASSERT_NE(shell().open_popup(), nullptr);
  PostMessageW(window_, WM_USER + 5, 1, 2);
  PostMessageW(other, WM_CLOSE, 0, 0);
  kernel().Settle();
  EXPECT_EQ(received_.Of(WM_USER + 5).size(), 1u);
  EXPECT_FALSE(IsWindow(other));
  ASSERT_NE(shell().open_popup(), nullptr);
  EXPECT_FALSE(returned_);
  EXPECT_TRUE(input().ChooseMenuItem(u"Stop"));
  kernel().Settle();
  EXPECT_EQ(result_, 40056);
}

TEST_F(PopupMenuTest, TheMenuIsDrawnOnTheScreen) {
  ShowMenu(TPM_RETURNCMD, 40, 60);
  RECT r = shell().open_popup()->rect;
  const uint32_t* pixels = device().gdi().pixels();
  int width = device().gdi().width();
  auto pixel = [&](int x, int y) { return pixels[y * width + x] & 0xFFFFFFu; };
  uint32_t frame = pixel(r.left, r.top + 5);
  uint32_t inside = pixel(r.left + 3, r.top + 3);
  EXPECT_NE(frame, inside);  // a framed box
  bool text = false;
  for (const auto& op : device().gdi().draw_ops())
    if (op.window == shell().open_popup()->window && op.text == u"Stop") text = true;
  EXPECT_TRUE(text);
}

TEST_F(PopupMenuTest, RefusedWhenItCannotOpen) {
  HMENU menu = CreatePopupMenu();
  HMENU empty = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 1, u"One");
  HWND window = StartWindowProcess(&received_);
  EXPECT_FALSE(TrackPopupMenuEx(menu, TPM_RETURNCMD, 0, 0, nullptr, nullptr));
  EXPECT_FALSE(
      TrackPopupMenuEx(reinterpret_cast<HMENU>(uintptr_t{0x2468}), 0, 0, 0, window, nullptr));
  EXPECT_FALSE(TrackPopupMenuEx(empty, TPM_RETURNCMD, 0, 0, window, nullptr));
  // On the driver's thread nobody can answer: the menu shows and is dismissed at once.
  EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 0, 0, window, nullptr), 0);
  EXPECT_EQ(shell().open_popup(), nullptr);
  ShowMenu(TPM_RETURNCMD);
  EXPECT_FALSE(TrackPopupMenuEx(menu, TPM_RETURNCMD, 0, 0, window, nullptr));  // one at a time
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_POPUP_ALREADY_ACTIVE));
}

TEST_F(PopupMenuTest, EndingTheCallerTakesTheMenuAway) {
  ShowMenu(TPM_RETURNCMD);
  HWND popup = shell().open_popup()->window;
  DWORD pid = 0;
  GetWindowThreadProcessId(window_, &pid);
  kernel().TerminateProcess(pid, 1);
  EXPECT_EQ(shell().open_popup(), nullptr);
  EXPECT_FALSE(IsWindow(popup));
}

// The user's keys go to the open menu, not to the window with the focus, whoever opened the
// menu: a program in the background, or the shell (the Start menu).
TEST_F(PopupMenuTest, KeysGoToTheOpenMenuWhereverTheFocusIs) {
  for (bool start_menu : {false, true}) {
    SCOPED_TRACE(start_menu ? "the Start menu" : "a menu of a program in the background");
    Received focused_received;
    HWND focused = nullptr;
    if (start_menu) {
      focused = StartWindowProcess(&focused_received, {}, u"Focused");
      input().TapStartFlag();
      kernel().Settle();
    } else {
      ShowMenu(TPM_RETURNCMD);
      focused = StartWindowProcess(&focused_received, {}, u"Focused");
    }
    ASSERT_EQ(wm().focus(), focused);
    shell::OpenPopup* popup = shell().open_popup();
    ASSERT_NE(popup, nullptr);
    input().Key(VK_DOWN);
    kernel().Settle();
    EXPECT_EQ(popup->selected, 0u);
    // The highlight is on the screen, not only in the menu's state.
    EXPECT_EQ(ScreenColour(popup->item_rects[0].left + 2, CentreOf(0).y),
              GetSysColor(COLOR_HIGHLIGHT));
    input().Key(VK_ESCAPE);
    kernel().Settle();
    EXPECT_EQ(shell().open_popup(), nullptr);
    for (UINT message : {WM_KEYDOWN, WM_CHAR, WM_KEYUP})
      EXPECT_TRUE(focused_received.Of(message).empty());
  }
}

TEST_F(PopupMenuTest, EnterChoosesForAProgramInTheBackground) {
  ShowMenu(0);
  Received focused_received;
  HWND focused = StartWindowProcess(&focused_received, {}, u"Focused");
  ASSERT_EQ(wm().focus(), focused);
  input().Key(VK_UP);  // from no highlight, up goes to the last item: Exit
  input().Key(VK_RETURN);
  kernel().Settle();
  EXPECT_TRUE(returned_);
  std::vector<MSG> commands = received_.Of(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);  // posted to the owner, as a tap's choice is
  EXPECT_EQ(commands[0].wParam, 40023u);
  EXPECT_TRUE(focused_received.Of(WM_KEYDOWN).empty());
}

// A window that asks a question when its timer fires, as a program's refresh might while one
// of its menus is open.
LRESULT CALLBACK AskOnTimerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) {
    KillTimer(window, wParam);
    MessageBoxW(window, u"Really?", u"Question", MB_YESNO);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(PopupMenuTest, ABoxOpenedOverAnAnsweredMenuStillTakesTheTaps) {
  RunInProcess([this] {
    WNDCLASSW cls{};
    cls.lpfnWndProc = &AskOnTimerProc;
    cls.lpszClassName = u"AskOnTimer";
    RegisterClassW(&cls);
    HWND window = CreateWindowExW(0, u"AskOnTimer", u"Asker", WS_VISIBLE, 0, 26, 240, 268, nullptr,
                                  nullptr, nullptr, nullptr);
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 40056, u"Stop");
    SetTimer(window, 1, 100, nullptr);
    result_ = TrackPopupMenuEx(menu, TPM_RETURNCMD, 10, 100, window, nullptr);
    returned_ = true;
    return 0;
  });
  kernel().AdvanceTime(150);  // the box opens inside the menu's wait
  ASSERT_EQ(shell().open_boxes().size(), 1u);
  ASSERT_TRUE(input().ChooseMenuItem(u"Stop"));  // the menu is answered but cannot return yet
  kernel().Settle();
  EXPECT_FALSE(returned_);
  EXPECT_FALSE(input().DismissMenu());
  RECT yes = shell().open_boxes().back()->button_rects.front();
  input().Tap(POINT{(yes.left + yes.right) / 2, (yes.top + yes.bottom) / 2});
  kernel().Settle();
  EXPECT_TRUE(returned_);
  EXPECT_EQ(result_, 40056);
  EXPECT_EQ(shell().DumpMessageBoxes()[0]["answer"], IDYES);
}

}  // namespace

namespace {

// A menu whose "More" item holds a submenu (Alpha 41001, a grey Beta 41002); Stop 40056 beside.
class SubmenuTest : public PopupMenuTest {
 protected:
  void ShowNested() {
    window_ = StartWindowProcess(&received_, [this](HWND window) {
      HMENU more = CreatePopupMenu();
      AppendMenuW(more, MF_STRING, 41001, u"Alpha");
      AppendMenuW(more, MF_STRING | MF_GRAYED, 41002, u"Beta");
      HMENU menu = CreatePopupMenu();
      AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(more), u"More");
      AppendMenuW(menu, MF_STRING, 40056, u"Stop");
      result_ = TrackPopupMenuEx(menu, TPM_RETURNCMD, 20, 100, window, nullptr);
      DestroyMenu(menu);
      returned_ = true;
    });
  }
  POINT CentreIn(size_t depth, size_t item) {
    RECT r = shell().open_popup()->level(depth).item_rects.at(item);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
};

TEST_F(SubmenuTest, ATapOnASubmenuItemOpensItBesideAndItsChoiceIsReturned) {
  ShowNested();
  input().Tap(CentreOf(0));
  kernel().Settle();
  shell::OpenPopup* popup = shell().open_popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(returned_);
  ASSERT_EQ(popup->levels(), 2u);
  const shell::PopupLevel& more = popup->level(1);
  EXPECT_TRUE(IsWindowVisible(more.window));
  EXPECT_GE(more.rect.left, popup->rect.right - 2);
  EXPECT_EQ(more.item_rects[0].top, popup->item_rects[0].top);  // level with "More"
  HWND submenu = more.window;
  input().Tap(CentreIn(1, 1));  // grey: nothing happens
  kernel().Settle();
  EXPECT_FALSE(returned_);
  input().Tap(CentreIn(1, 0));
  kernel().Settle();
  EXPECT_TRUE(returned_);
  EXPECT_EQ(result_, 41001);
  EXPECT_FALSE(IsWindow(submenu));
  EXPECT_EQ(shell().DumpPopupMenus().back()["chosen"], 41001);
}

TEST_F(SubmenuTest, KeysMoveThroughTheMenuAndItsSubmenuAndReachNoWindow) {
  ShowNested();
  input().Key(VK_DOWN);
  input().Key(VK_RIGHT);  // opens "More" on its first item
  kernel().Settle();
  ASSERT_EQ(shell().open_popup()->levels(), 2u);
  EXPECT_EQ(shell().open_popup()->level(1).selected, 0u);
  input().Key(VK_DOWN);
  input().Key(VK_RETURN);  // Beta is grey: nothing is chosen
  kernel().Settle();
  EXPECT_FALSE(returned_);
  input().Key(VK_ESCAPE);  // closes the submenu only
  kernel().Settle();
  ASSERT_EQ(shell().open_popup()->levels(), 1u);
  input().Key(VK_RETURN);  // "More" again
  input().Key(VK_RETURN);
  kernel().Settle();
  EXPECT_EQ(result_, 41001);
  // Every key went to the menu, its character and release too, the last one's included.
  for (UINT message : {WM_KEYDOWN, WM_CHAR, WM_KEYUP}) EXPECT_TRUE(received_.Of(message).empty());
}

TEST_F(SubmenuTest, LeftClosesTheSubmenuThenTheMenu) {
  ShowNested();
  input().Key(VK_DOWN);
  input().Key(VK_RIGHT);
  kernel().Settle();
  ASSERT_EQ(shell().open_popup()->levels(), 2u);
  HWND submenu = shell().open_popup()->level(1).window;
  input().Key(VK_LEFT);
  kernel().Settle();
  ASSERT_NE(shell().open_popup(), nullptr);
  EXPECT_EQ(shell().open_popup()->levels(), 1u);
  EXPECT_FALSE(IsWindow(submenu));
  input().Key(VK_LEFT);
  kernel().Settle();
  EXPECT_TRUE(returned_);
  EXPECT_EQ(result_, 0);
}

TEST_F(SubmenuTest, ASiblingTapClosesTheSubmenuAndChoosingByTextOpensIt) {
  ShowNested();
  input().Tap(CentreOf(0));
  kernel().Settle();
  HWND submenu = shell().open_popup()->level(1).window;
  input().Tap(CentreOf(1));  // Stop, beside the open submenu
  kernel().Settle();
  EXPECT_EQ(result_, 40056);
  EXPECT_FALSE(IsWindow(submenu));
  ShowNested();
  EXPECT_FALSE(input().ChooseMenuItem(u"Beta"));
  EXPECT_FALSE(input().ChooseMenuItem(u"More"));  // opens a submenu, chooses nothing
  EXPECT_TRUE(input().ChooseMenuItem(u"Alpha"));
  kernel().Settle();
  EXPECT_EQ(result_, 41001);
}

}  // namespace
