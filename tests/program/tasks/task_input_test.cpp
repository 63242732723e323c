// Taps and scrolling on the task list: the header switches the tap mode, a row brings its task
// forward or asks it to close, and every scroll input keeps the list and its scroll bar in range.
#include "program/tasks/task_list_fixture.h"

namespace program_test {
namespace {

TEST_F(TaskListTest, HeaderTapSwitchesTheModeAtOnceAndTheModeIsStored) {
  LaunchTasks(2);
  StartAndShow();
  for (const char16_t* mode : {u"STOP mode", u"ACTIVATE mode", u"STOP mode"}) {
    device().gdi().ClearDrawOps();
    Press(HeaderPoint(), false);
    EXPECT_EQ(PaintedMode(), mode);
  }
  PostClose(1);
  std::optional<Stored> settings = StoredValue(u"Settings");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->data[0] & 0x02, 0x02);
}

TEST_F(TaskListTest, ActivateTapMinimizesTheListAndBringsTheTaskForward) {
  LaunchTasks(3);
  StartAndShow();
  std::vector<std::u16string> painted = PaintedTitles();
  ASSERT_EQ(painted.size(), 3u);
  Press(RowPoint(2), false);
  EXPECT_TRUE(MainMinimized());
  EXPECT_EQ(ForegroundTitle(), painted[2]);
  EXPECT_EQ(TaskTrayTips().size(), 3u);
}

TEST_F(TaskListTest, StopTapClosesTheTaskButOneThatRefusesStaysListed) {
  SettingsRecord record;
  record.flags |= 0x02;  // STOP mode
  PlantSettings(record);
  LaunchSingle(u"\\Windows\\closer.exe", u"Closer", true);
  LaunchSingle(u"\\Windows\\stubborn.exe", u"Stubborn", false);
  StartAndShow();
  EXPECT_EQ(PaintedMode(), u"STOP mode");
  for (const char16_t* title : {u"Stubborn", u"Closer"}) {
    SCOPED_TRACE(kernel::Utf8(title));
    Repaint();
    std::vector<std::u16string> painted = PaintedTitles();
    int row = static_cast<int>(std::find(painted.begin(), painted.end(), title) - painted.begin());
    ASSERT_LT(row, static_cast<int>(painted.size()));
    device().gdi().ClearDrawOps();
    Press(RowPoint(row), false);
    bool refuses = std::u16string(title) == u"Stubborn";
    EXPECT_EQ(WindowWith(title) != nullptr, refuses);
    // The list was refreshed and painted again at once, without the task that closed.
    std::vector<std::u16string> now = PaintedTitles();
    ASSERT_FALSE(now.empty());
    EXPECT_EQ(std::count(now.begin(), now.end(), title) > 0, refuses);
    EXPECT_FALSE(MainMinimized());
  }
  EXPECT_EQ(TaskTrayTips(), std::vector<std::u16string>{u"Stubborn"});
}

// 12 tasks, 9 rows shown (the last cut off): a page is 8, the span the bar covers is 12 - 8.
TEST_F(TaskListTest, ScrollInputKeepsTheListAndTheBarInRange) {
  LaunchTasks(12);
  StartAndShow();
  std::vector<std::u16string> order = TaskTrayTips();
  ASSERT_EQ(order.size(), 12u);
  struct Step {
    const char* what;
    UINT message;
    WPARAM wparam;
    int first;     // the first row's task after the step
    int position;  // the scroll bar's position
  };
  auto thumb = [](int code, int position) {
    return static_cast<WPARAM>(MAKELONG(code, static_cast<WORD>(position)));
  };
  const Step steps[] = {
      {"line up at the top", WM_VSCROLL, SB_LINEUP, 0, 0},
      {"line down", WM_VSCROLL, SB_LINEDOWN, 1, 25},
      {"down key", WM_KEYDOWN, VK_DOWN, 2, 50},
      {"up key", WM_KEYDOWN, VK_UP, 1, 25},
      // A page is the rows of the last paint less the cut-off one and the one kept in view;
      // the bar's span is the tasks less the last paint's page value.
      {"page down", WM_VSCROLL, SB_PAGEDOWN, 8, 100},
      {"page up key", WM_KEYDOWN, VK_LEFT, 6, 66},
      {"page down key", WM_KEYDOWN, VK_RIGHT, 10, 100},
      {"bottom", WM_VSCROLL, SB_BOTTOM, 11, 100},
      {"line down at the end", WM_VSCROLL, SB_LINEDOWN, 11, 91},
      {"top", WM_VSCROLL, SB_TOP, 0, 0},
      {"thumb at half", WM_VSCROLL, thumb(SB_THUMBPOSITION, 50), 2, 50},
      {"thumb tracking", WM_VSCROLL, thumb(SB_THUMBTRACK, 100), 2, 50},
      {"end scroll", WM_VSCROLL, SB_ENDSCROLL, 2, 50},
      {"thumb past the end", WM_VSCROLL, thumb(SB_THUMBPOSITION, 300), 4, 100},
      {"thumb below the start", WM_VSCROLL, thumb(SB_THUMBPOSITION, -5), 0, 0},
      {"unknown code", WM_VSCROLL, 9, 0, 0},
      {"other key", WM_KEYDOWN, VK_RETURN, 0, 0},
  };
  int first = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    Post(step.message, step.wparam);
    std::vector<std::u16string> painted = PaintedTitles();
    if (step.first != first) {
      ASSERT_FALSE(painted.empty());
      EXPECT_EQ(painted.front(), order[step.first]);
    }
    first = step.first;
    EXPECT_EQ(ScrollPos(), step.position);
  }
}

TEST_F(TaskListTest, ScrollingAfterTheListShrankStaysInRange) {
  DWORD few = LaunchTasks(3, u"\\Windows\\few.exe");
  DWORD many = LaunchTasks(9, u"\\Windows\\many.exe");
  StartAndShow();
  // The last paint showed 9 rows of 12 tasks. Then nine windows go; the timer's refresh shrinks
  // the list without a paint, so the page value still describes the longer list: 3 - 8 leaves
  // no span for the bar.
  CloseWindowsOf(many);
  Wait(kRefreshMs);
  ASSERT_EQ(TaskTrayTips().size(), 3u);
  struct Step {
    const char* what;
    WPARAM wparam;
    size_t rows;  // rows painted: the list from its first row to its end
    int position;
  };
  const Step steps[] = {
      {"line down without a span", SB_LINEDOWN, 2, 100},
      {"thumb at half", MAKELONG(SB_THUMBPOSITION, 50), 2, 50},
      {"top", SB_TOP, 3, 0},
      {"bottom", SB_BOTTOM, 1, 100},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    Post(WM_VSCROLL, step.wparam);
    EXPECT_EQ(PaintedTitles().size(), step.rows);
    EXPECT_GE(ScrollPos(), 0);
    EXPECT_LE(ScrollPos(), 100);
    EXPECT_EQ(ScrollPos(), step.position);
  }
  // With every task gone the offset is 0 and the bar at its top.
  CloseWindowsOf(few);
  Wait(kRefreshMs);
  for (WPARAM code : {WPARAM{SB_LINEDOWN}, WPARAM{SB_BOTTOM}, WPARAM(MAKELONG(4, 70))}) {
    Post(WM_VSCROLL, code);
    EXPECT_EQ(ScrollPos(), 0);
    EXPECT_TRUE(PaintedTitles().empty());
  }
}

}  // namespace
}  // namespace program_test
