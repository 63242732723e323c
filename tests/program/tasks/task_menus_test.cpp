// The menus of a tap-and-hold: on the task list, on a task's tray icon and on Velloran's own
// tray icon; hiding and unhiding from them, adding a task to the launcher, and a task that
// leaves the list while its menu is open.
#include "program/tasks/task_list_fixture.h"

namespace program_test {
namespace {

using Texts = std::vector<std::u16string>;

class TaskMenuTest : public TaskListTest {
 protected:
  Texts LastMenu() {
    std::vector<Texts> menus = PopupMenus();
    return menus.empty() ? Texts{} : menus.back();
  }
  // The row of the painted list that shows this title; -1 when none does.
  int RowOf(const std::u16string& title) {
    Repaint();
    std::vector<std::u16string> painted = PaintedTitles();
    auto it = std::find(painted.begin(), painted.end(), title);
    return it == painted.end() ? -1 : static_cast<int>(it - painted.begin());
  }
  // The list brought forward over the programs, then held on the title's row.
  void HoldRow(const std::u16string& title) {
    ShowList();
    int row = RowOf(title);
    ASSERT_GE(row, 0) << kernel::Utf8(title);
    Press(RowPoint(row), true);
  }
  // The title colour of a task's row at the last paint: grey when hidden.
  COLORREF TitleColour(const std::u16string& title) {
    Repaint();
    for (const gdi::DrawOp& op : DrawOpsOf(MainWindow()))
      if (op.op == "DrawText" && !(op.flags & DT_CALCRECT) && op.text == title) return op.colour;
    return CLR_INVALID;
  }
};

TEST_F(TaskMenuTest, ListMenuOffersTheTaskEntriesOnlyOnATaskRow) {
  PlantText(u"HT001", u"Task 01");
  LaunchTasks(2);
  struct Case {
    const char* where;
    uint32_t flags;
    std::function<void()> hold;
    Texts menu;
  };
  const Case cases[] = {
      {"task row",
       0x7C,
       [this] { HoldRow(u"Task 00"); },
       {u"Task 00", u"-", u"Stop", u"Hide", u"Add To Launcher", u"-", u"Stop All...", u"Unhide All",
        u"Settings"}},
      {"hidden task row",
       0x7C,
       [this] { HoldRow(u"Task 01"); },
       {u"Task 01", u"-", u"Stop", u"Unhide", u"Add To Launcher", u"-", u"Stop All...",
        u"Unhide All", u"Settings"}},
      {"header",
       0x7C,
       [this] { Press(HeaderPoint(), true); },
       {u"Stop All...", u"Unhide All", u"Settings"}},
      {"below the rows",
       0x7C,
       [this] { Press(RowPoint(4), true); },
       {u"Stop All...", u"Unhide All", u"Settings"}},
      {"task row, Stop All not confirmed",
       0x7C & ~0x20u,
       [this] { HoldRow(u"Task 00"); },
       {u"Task 00", u"-", u"Stop", u"Hide", u"Add To Launcher", u"-", u"Stop All", u"Unhide All",
        u"Settings"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    SettingsRecord record;
    record.flags = c.flags;
    PlantSettings(record);
    StartAndShow();
    c.hold();
    EXPECT_EQ(LastMenu(), c.menu);
    ASSERT_TRUE(device().input().DismissMenu());
    kernel().Settle();
    PostClose(1);
  }
}

TEST_F(TaskMenuTest, TrayMenusOfferTheirEntries) {
  LaunchTasks(1);
  struct Case {
    const char* what;
    uint32_t flags;
    const char16_t* tip;
    Texts menu;
  };
  const Case cases[] = {
      {"task icon", 0x7C, u"Task 00", {u"Task 00", u"-", u"Stop", u"Hide"}},
      // The display of this device turns: the own menu begins with the rotation entries.
      {"own icon, every action confirmed",
       0x7C,
       u"Velloran",
       {u"Rotate Screen CW", u"Rotate Screen CCW", u"-", u"Unhide All", u"-", u"Stop All...",
        u"Soft Reset...", u"Display Off...", u"Power Off...", u"-", u"Exit"}},
      {"own icon, nothing confirmed",
       0x40,
       u"Velloran",
       {u"Rotate Screen CW", u"Rotate Screen CCW", u"-", u"Unhide All", u"-", u"Stop All",
        u"Soft Reset", u"Display Off", u"Power Off", u"-", u"Exit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsRecord record;
    record.flags = c.flags;
    PlantSettings(record);
    StartVelloran();
    TrayPress(c.tip, true);
    EXPECT_EQ(LastMenu(), c.menu);
    ASSERT_TRUE(device().input().DismissMenu());
    kernel().Settle();
    PostClose(1);
  }
}

TEST_F(TaskMenuTest, ProgramMenuChoiceReachesCommandHandling) {
  DWORD pid = StartVelloran();
  TrayPress(u"Velloran", true);
  ASSERT_TRUE(Choose(u"Exit"));
  EXPECT_FALSE(Running(pid));
  EXPECT_EQ(TrayIcon(5000), nullptr);
}

TEST_F(TaskMenuTest, HideAndUnhideChangeTrayIconRowAndStoredListAtOnce) {
  LaunchTasks(2);
  StartAndShow();
  // Hide from the tray icon's menu.
  TrayPress(u"Task 01", true);
  ASSERT_TRUE(Choose(u"Hide"));
  EXPECT_EQ(TaskTrayTips(), Texts{u"Task 00"});
  EXPECT_EQ(StoredText(u"HT001"), u"Task 01");
  EXPECT_EQ(TitleColour(u"Task 01"), 0x898989u);
  // Hide the other from the list's menu, then unhide the first.
  HoldRow(u"Task 00");
  ASSERT_TRUE(Choose(u"Hide"));
  EXPECT_TRUE(TaskTrayTips().empty());
  EXPECT_EQ(StoredText(u"HT002"), u"Task 00");
  HoldRow(u"Task 01");
  ASSERT_TRUE(Choose(u"Unhide"));
  EXPECT_EQ(TaskTrayTips(), Texts{u"Task 01"});
  EXPECT_EQ(StoredText(u"HT001"), u"Task 00");
  EXPECT_EQ(StoredText(u"HT002"), std::nullopt);
  EXPECT_EQ(TitleColour(u"Task 01"), 0u);
  EXPECT_EQ(TitleColour(u"Task 00"), 0x898989u);
  // Unhide All from the list's menu.
  HoldRow(u"Task 01");
  ASSERT_TRUE(Choose(u"Unhide All"));
  EXPECT_EQ(TaskTrayTips().size(), 2u);
  EXPECT_EQ(StoredText(u"HT001"), std::nullopt);
  EXPECT_EQ(TitleColour(u"Task 00"), 0u);
}

TEST_F(TaskMenuTest, HiddenProgramComesBackHiddenWhenStartedAgainAndAfterARestart) {
  LaunchSingle(u"\\Windows\\single.exe", u"Single", true);
  LaunchTasks(1);
  StartAndShow();
  TrayPress(u"Single", true);
  ASSERT_TRUE(Choose(u"Hide"));
  device().wm().Post(WindowWith(u"Single"), WM_CLOSE, 0, 0);
  kernel().Settle();
  Wait(kRefreshMs);
  Launch(u"\\Windows\\single.exe");
  Wait(kRefreshMs);
  EXPECT_EQ(TaskTrayTips(), Texts{u"Task 00"});
  EXPECT_EQ(TitleColour(u"Single"), 0x898989u);

  PostClose(1);
  StartAndShow();
  EXPECT_EQ(TaskTrayTips(), Texts{u"Task 00"});
  EXPECT_EQ(TitleColour(u"Single"), 0x898989u);
}

TEST_F(TaskMenuTest, AddToLauncherAppendsToTheCurrentPaneAndSavesIt) {
  SettingsRecord record;
  record.current_pane = 1;
  PlantSettings(record);
  PlantText(u"LT101", u"Old");
  PlantText(u"LP101", u"\\Windows\\notes.exe");
  LaunchSingle(u"\\Windows\\single.exe", u"Single", true);
  StartAndShow();
  HWND launcher = LauncherWindow();
  ASSERT_NE(launcher, nullptr);
  HoldRow(u"Single");
  device().gdi().ClearDrawOps();
  ASSERT_TRUE(Choose(u"Add To Launcher"));
  EXPECT_EQ(StoredText(u"LT101"), u"Old");
  EXPECT_EQ(StoredText(u"LT102"), u"Single");
  EXPECT_EQ(StoredText(u"LP102"), u"\\Windows\\single.exe");
  // The launcher shows the new icon in the second cell at once.
  bool drawn = false;
  for (const gdi::DrawOp& op : DrawOpsOf(launcher))
    if (op.op == "DrawIcon" && op.rect.left == 22 && op.rect.top == 22) drawn = true;
  EXPECT_TRUE(drawn);
}

// The refresh timer runs while the menu is open; the task it removes is not used afterwards.
TEST_F(TaskMenuTest, TaskThatLeavesWhileItsMenuIsOpenIsNotUsedAfterwards) {
  LaunchSingle(u"\\Windows\\single.exe", u"Single", true);
  LaunchTasks(1);
  for (const char16_t* entry : {u"Single", u"Stop", u"Hide", u"Add To Launcher"}) {
    SCOPED_TRACE(kernel::Utf8(entry));
    StartAndShow();
    for (bool from_tray : {false, true}) {
      if (from_tray && std::u16string(entry) == u"Add To Launcher") continue;
      SCOPED_TRACE(from_tray ? "tray menu" : "list menu");
      if (!WindowWith(u"Single")) {
        Launch(u"\\Windows\\single.exe");
        Wait(kRefreshMs);
      }
      if (from_tray) {
        TrayPress(u"Single", true);
      } else {
        HoldRow(u"Single");
      }
      device().wm().Post(WindowWith(u"Single"), WM_CLOSE, 0, 0);
      kernel().Settle();
      Wait(kRefreshMs);
      ASSERT_EQ(TaskTrayTips(), Texts{u"Task 00"});
      ASSERT_TRUE(Choose(entry));
      EXPECT_EQ(StoredText(u"HT001"), std::nullopt);
      EXPECT_EQ(TaskTrayTips(), Texts{u"Task 00"});
      EXPECT_NE(ForegroundTitle(), u"Single");
    }
    PostClose(1);
    // Nothing was added to a pane: the first pane holds only what the first start put there.
    for (const auto& [name, value] : StoredValues()) {
      if (name.rfind(u"LT0", 0) != 0) continue;
      EXPECT_NE(TextOf(value.data), u"Single");
    }
  }
}

}  // namespace
}  // namespace program_test
