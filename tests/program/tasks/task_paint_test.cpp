// The task list on screen: the header, one row per task from the first one shown, alternating
// backgrounds, a hidden task greyed with a star, and rows only where taps can reach them.
#include "program/tasks/task_list_fixture.h"

namespace program_test {
namespace {

// The default record shows 4 icon lines under the list: its client area is 171 pixels high,
// room for the header and 9 rows, the last one cut off at 169 (the client bottom minus 2).
constexpr int kRowsShown = 9;

TEST_F(TaskListTest, RowsAlternateFromTheFirstShownAndTheLastIsCutOffAtTheBottom) {
  LaunchTasks(12);
  StartAndShow();
  RECT client = MainClient();
  ASSERT_EQ(client.bottom, 171);

  std::vector<std::u16string> order = TaskTrayTips();
  ASSERT_EQ(order.size(), 12u);
  EXPECT_EQ(PaintedTitles(), std::vector<std::u16string>(order.begin(), order.begin() + 9));
  for (int row = 0; row < kRowsShown; row++) {
    SCOPED_TRACE(row);
    POINT p = ClientToScreen(150, kHeaderHeight + kRowHeight * row + 4);
    EXPECT_EQ(Pixel(p.x, p.y), row % 2 == 0 ? kPaleRow : kWhite);
  }
  // The cut-off row's background reaches the client bottom.
  POINT bottom = ClientToScreen(150, client.bottom - 1);
  EXPECT_EQ(Pixel(bottom.x, bottom.y), kPaleRow);

  // Scrolled by one, the first row shown is pale again.
  Post(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(PaintedTitles().front(), order[1]);
  POINT first = RowPoint(0);
  EXPECT_EQ(Pixel(first.x, first.y), kPaleRow);
}

TEST_F(TaskListTest, HeaderShowsTitleIconAndModeAndAnEmptyListIsWhiteBelowIt) {
  StartAndShow();
  EXPECT_TRUE(PaintedTitles().empty());
  EXPECT_EQ(PaintedMode(), u"ACTIVATE mode");
  bool running = false, icon = false;
  for (const gdi::DrawOp& op : DrawOpsOf(MainWindow())) {
    if (op.op == "DrawText" && op.text == u"Running...") {
      running = true;
      EXPECT_EQ(op.colour, 0x7F0000u);
      EXPECT_EQ(op.rect.left, 10);
    }
    if (op.op == "DrawIcon" && op.rect.left == 95 && op.rect.top == 2) icon = true;
  }
  EXPECT_TRUE(running);
  EXPECT_TRUE(icon);
  RECT client = MainClient();
  for (int y : {kHeaderHeight, 60, static_cast<int>(client.bottom) - 1}) {
    POINT p = ClientToScreen(100, y);
    EXPECT_EQ(Pixel(p.x, p.y), kWhite) << y;
  }
  // The line that closes the header.
  POINT line = ClientToScreen(200, kHeaderHeight - 1);
  EXPECT_EQ(Pixel(line.x, line.y), 0u);
}

TEST_F(TaskListTest, EveryPaintedRowAnswersATapAndTheStripsBelowDoNot) {
  LaunchTasks(12);
  StartAndShow();
  std::vector<std::u16string> painted = PaintedTitles();
  ASSERT_EQ(painted.size(), static_cast<size_t>(kRowsShown));
  RECT client = MainClient();
  struct Case {
    int client_y;
    int row;  // -1: the tap reaches no task
  };
  const Case cases[] = {{kHeaderHeight, 0},
                        {kHeaderHeight + kRowHeight - 1, 0},
                        {kHeaderHeight + kRowHeight, 1},
                        {kHeaderHeight + 8 * kRowHeight, 8},
                        {static_cast<int>(client.bottom) - 3, 8},
                        {static_cast<int>(client.bottom) - 2, -1},
                        {static_cast<int>(client.bottom) - 1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.client_y);
    ShowList();
    Press(ClientToScreen(150, c.client_y), false);
    if (c.row < 0) {
      EXPECT_FALSE(MainMinimized());
      EXPECT_NE(ForegroundTitle().rfind(u"Task", 0), 0u);
    } else {
      EXPECT_TRUE(MainMinimized());
      EXPECT_EQ(ForegroundTitle(), painted[c.row]);
    }
  }
}

TEST_F(TaskListTest, HiddenTaskIsGreyWithADarkerStarRightBehindItsTitle) {
  PlantText(u"HT001", u"Task 01");
  LaunchTasks(3);
  StartAndShow();
  bool star = false;
  std::vector<gdi::DrawOp> ops = DrawOpsOf(MainWindow());
  for (size_t i = 0; i < ops.size(); i++) {
    const gdi::DrawOp& op = ops[i];
    if (op.op != "DrawText" || (op.flags & DT_CALCRECT) || op.rect.left != 29) continue;
    bool hidden = op.text == u"Task 01";
    EXPECT_EQ(op.colour, hidden ? 0x898989u : 0u) << kernel::Utf8(op.text);
    ASSERT_LT(i + 1, ops.size());
    const gdi::DrawOp& marker = ops[i + 1];
    EXPECT_EQ(marker.text, hidden ? u"*" : u"");
    if (hidden) {
      star = true;
      EXPECT_EQ(marker.colour, 0x646464u);
      EXPECT_EQ(marker.rect.left, op.rect.right);  // the star follows the title directly
    }
  }
  EXPECT_TRUE(star);
}

// A screen tall enough for more rows than the hit test looks at: only the rows that a tap can
// reach are painted, the rest of the client area stays white, and every painted row answers.
class TallTaskListTest : public TaskListTest {
 protected:
  TallTaskListTest() { screen_height_ = 800; }
};

TEST_F(TallTaskListTest, RowsStopWhereTheHitTableEnds) {
  SettingsRecord record;
  record.pane_lines[0] = 0;
  PlantSettings(record);
  LaunchTasks(30);
  StartAndShow();
  RECT client = MainClient();
  ASSERT_GT(client.bottom, kHeaderHeight + 25 * kRowHeight);
  std::vector<std::u16string> painted = PaintedTitles();
  ASSERT_EQ(painted.size(), 19u);
  POINT below = RowPoint(19);
  EXPECT_EQ(Pixel(below.x, below.y), kWhite);
  // The last painted row still answers a tap; the white below it does not.
  Press(RowPoint(18), false);
  EXPECT_EQ(ForegroundTitle(), painted[18]);
  ShowList();
  Press(RowPoint(20), false);
  EXPECT_FALSE(MainMinimized());
  // A page moves by the rows shown less the one kept in view.
  ShowList();
  Post(WM_KEYDOWN, VK_RIGHT);
  EXPECT_EQ(PaintedTitles().front(), painted[17]);
}

}  // namespace
}  // namespace program_test
