// Commands of the main window: pane buttons and View-menu entries, adding panes up to six, the
// tap-mode command any program may post, and the open dialog every command closes first.
#include "app/commands.h"

#include "program/app/command_fixture.h"
#include "wm/wm.h"

namespace program_test {
namespace {

using Texts = std::vector<std::u16string>;

// Height of the main window for a pane of `lines` icon lines on a 240 x 320 screen.
int MainHeightFor(int lines) {
  // The main window gets the 320-pixel screen height less the caption, 19 pixels per icon line of
  // the current pane, and 21 and 26 more. For 4 lines that is 320 - caption - 76 - 47, which is
  // 197 less the caption.
  return 320 - GetSystemMetrics(SM_CYCAPTION) - 19 * lines - 21 - 26;
}

TEST_F(CommandTest, PaneButtonMakesItsPaneCurrentAndLaysOutWithItsHeight) {
  StartWith(0x7C, 3);  // lines 4, 2, 3
  struct Case {
    int menu_bar_position;  // 1-based: View, Tools, then the pane buttons
    int pane;
    int lines;
  };
  // Positions 1 and 2 are View and Tools, so 3 is the first pane button. The taps go from the
  // third pane back to the first, so each tap changes the current pane.
  const Case cases[] = {{5, 2, 3}, {4, 1, 2}, {3, 0, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pane);
    ASSERT_TRUE(device().input().TapMenuBar(c.menu_bar_position));
    // The tap only posts the command, so settle before reading the pane and height.
    kernel().Settle();
    EXPECT_EQ(PressedPane(), c.pane);
    RECT main = MainRect();
    EXPECT_EQ(main.bottom - main.top, MainHeightFor(c.lines));
  }
}

TEST_F(CommandTest, PaneCommandsForPanesThatDoNotExistChangeNothing) {
  StartWith(0x7C, 2);
  // With two panes, none of these may move the current pane off 0 or change pane 0's four-line
  // layout.
  for (WORD command : {WORD{40078}, WORD{40081}, WORD{40069}, WORD{40072}}) {
    SCOPED_TRACE(command);
    Command(command);
    EXPECT_EQ(PressedPane(), 0);
    RECT main = MainRect();
    EXPECT_EQ(main.bottom - main.top, MainHeightFor(4));
  }
  // Closing stores the record; byte 8 of Settings holds the current pane.
  PostClose(1);
  EXPECT_EQ(StoredValue(u"Settings")->data[8], 0) << "current pane stored";
}

TEST_F(CommandTest, ViewMenuPaneEntryMakesItsPaneCurrentWithoutRepainting) {
  StartWith(0x7C, 4);
  Repaint();
  RECT before = MainRect();
  OpenViewMenu();
  ASSERT_TRUE(Choose(u"4. Pane 4"));
  EXPECT_EQ(PressedPane(), 3);
  // An unchanged bottom shows that the entry made pane 4 current without laying the window out
  // again.
  EXPECT_EQ(MainRect().bottom, before.bottom);
  PostClose(1);
  EXPECT_EQ(StoredValue(u"Settings")->data[8], 3) << "current pane stored";
}

TEST_F(CommandTest, AddNewPaneGivesASixthPaneThenOnlyTheLimitBox) {
  StartWith(0x7C, 5);
  Texts older = {u"5. Pane 5", u"4. Pane 4", u"3. Pane 3", u"2. Games", u"1. Applications"};
  Texts rest = {u"-", u"Add New Pane", u"Settings", u"-", u"About"};
  // The expected View menu: any new entries on top, then the older pane entries with the highest
  // first, then the fixed entries.
  auto view = [&](Texts top) {
    top.insert(top.end(), older.begin(), older.end());
    top.insert(top.end(), rest.begin(), rest.end());
    return top;
  };
  EXPECT_EQ(ViewMenu(), view({}));
  OpenViewMenu();
  ASSERT_TRUE(Choose(u"Add New Pane"));
  EXPECT_EQ(PaneButtonsShown(), std::vector<bool>(6, true));
  EXPECT_EQ(PressedPane(), 5);
  EXPECT_EQ(ViewMenu(), view({u"6. New Pane"}));
  EXPECT_TRUE(Boxes().empty());

  OpenViewMenu();
  ASSERT_TRUE(Choose(u"Add New Pane"));
  // At six panes the entry only shows the limit box, and the menu and current pane stay as they
  // were.
  EXPECT_EQ(
      Boxes(),
      (std::vector<ShownBox>{{u"Maximum of 6 panes is reached", u"Brimwell Velloran", MB_OK}}));
  Answer(IDOK);
  EXPECT_EQ(ViewMenu(), view({u"6. New Pane"}));
  EXPECT_EQ(PressedPane(), 5);

  PostClose(1);
  std::vector<uint8_t> stored = StoredValue(u"Settings")->data;
  EXPECT_EQ(stored[8], 5) << "current pane";
  EXPECT_EQ(stored[12], 6) << "pane count";
  // Titles start at byte 28, with 52 bytes per pane, so the sixth title spans bytes 288 to 340.
  EXPECT_EQ(TextOf({stored.begin() + 28 + 52 * 5, stored.begin() + 28 + 52 * 6}), u"New Pane");
}

TEST_F(CommandTest, PostedTapModeCommandSwitchesModeAndShowsTheListFromItsTop) {
  LaunchTasks(30);
  StartAndShow();
  Post(WM_VSCROLL, SB_PAGEDOWN);
  ASSERT_GT(ScrollPos(), 0);
  struct Step {
    const char16_t* mode;
  };
  // The steps build on each other: the first command turns STOP mode on and the second brings back
  // ACTIVATE mode. Each time the list starts again at its first task.
  for (const Step& step : {Step{u"STOP mode"}, Step{u"ACTIVATE mode"}}) {
    SCOPED_TRACE(kernel::Utf8(step.mode));
    Command(40058);
    EXPECT_EQ(PaintedMode(), step.mode);
    ASSERT_FALSE(PaintedTitles().empty());
    EXPECT_EQ(PaintedTitles().front(), u"Task 00");
    EXPECT_EQ(ScrollPos(), 0);
  }
}

// The open dialog is closed before any command is looked at, known or not.
class OpenDialogTest : public ProgramUnitTest {};

TEST_F(OpenDialogTest, EveryCommandClosesTheOpenDialogFirst) {
  for (WORD command : {WORD{40073}, WORD{40082}, WORD{40072}, WORD{40081}}) {
    SCOPED_TRACE(command);
    HWND main = CreateWindowExW(0, u"STATIC", u"main", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
    HWND dialog = CreateWindowExW(0, u"STATIC", u"dialog", WS_VISIBLE, 0, 0, 10, 10, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    AppState.MainWindow = main;
    AppState.OpenDialog = dialog;
    // OnCommand is called directly on plain windows, with no running program, so only the dialog
    // closing is tested.
    OnCommand(main, command, 0);
    EXPECT_EQ(AppState.OpenDialog, nullptr);
    EXPECT_FALSE(IsWindow(dialog));
    DestroyWindow(main);
  }
}

}  // namespace
}  // namespace program_test
