// Velloran with thirty programs running: every program has a tray icon, more than the title bar
// holds. Velloran's own icon and its notification stay where a person taps them, the title
// stays readable, and the programs whose icons have no room are reached through the more-sign.
#include "program/tasks/task_list_fixture.h"
#include "shell/paint.h"

namespace {

constexpr UINT kOwnTrayIcon = 5000;
constexpr int kCrowd = 30;

class CrowdedVelloranTest : public program_test::TaskListTest {
 protected:
  void SetUp() override {
    TaskListTest::SetUp();
    StartVelloran();
    LaunchTasks(kCrowd);
    Wait(3000);  // Velloran's refresh gives each program its icon
    ASSERT_EQ(TaskTrayIcons().size(), static_cast<size_t>(kCrowd));
  }
  shell::TitleBar& Bar() { return device().shell().title_bar(); }
  static POINT Centre(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void TapAt(POINT screen) {
    device().input().Tap(screen);
    kernel().Settle();
  }
  // Where the bar draws the tray icon with this id; empty when it has no room for it.
  RECT DrawnIcon(UINT id) {
    const std::vector<shell::TrayIcon>& icons = device().shell().tray().icons();
    shell::TitleBar::Layout layout = Bar().ComputeLayout();
    for (size_t i = 0; i < icons.size(); ++i)
      if (icons[i].id == id) return layout.tray.at(i);
    ADD_FAILURE() << "no tray icon " << id;
    return RECT{};
  }
};

TEST_F(CrowdedVelloranTest, OwnIconAndNotificationStayTappableAndTheTitleReadable) {
  // A program is in front: its title keeps at least its first letters.
  ASSERT_EQ(Bar().ShownTitle(), u"Task 00");
  shell::TitleBar::Layout layout = Bar().ComputeLayout();
  int title_width = layout.title.right - layout.title.left;
  EXPECT_GE(title_width,
            shell::paint::MeasureText(u"Task ...", DT_SINGLELINE, device().shell().Font(true)).cx);

  // Velloran's own icon, added first, is drawn and a tap there brings Velloran forward.
  RECT own = DrawnIcon(kOwnTrayIcon);
  ASSERT_FALSE(wm::RectEmpty(own));
  TapAt(Centre(own));
  EXPECT_EQ(Bar().ShownTitle(), u"Velloran");

  // The notification's tap reaches Velloran's window (Velloran passes over the first one).
  TrayPress(u"Task 03", false);
  EXPECT_EQ(Bar().ShownTitle(), u"Task 03");
  RECT note = Bar().ComputeLayout().notifications.at(0);
  ASSERT_FALSE(wm::RectEmpty(note));
  TapAt(Centre(note));
  EXPECT_EQ(device().input().stylus().last()->window, MainWindow());
  TapAt(Centre(note));
  EXPECT_EQ(Bar().ShownTitle(), u"Velloran");
}

TEST_F(CrowdedVelloranTest, EveryProgramIsReachedFromItsIconAndNoTapReachesAnother) {
  std::vector<shell::TrayIcon> tasks = TaskTrayIcons();
  RECT more = Bar().ComputeLayout().more;
  ASSERT_FALSE(wm::RectEmpty(more));
  size_t hidden = 0;
  for (const shell::TrayIcon& task : tasks) {
    SCOPED_TRACE(kernel::Utf8(task.tip));
    RECT drawn = DrawnIcon(task.id);
    if (!wm::RectEmpty(drawn)) {
      TapAt(Centre(drawn));
    } else {
      ++hidden;
      TapAt(Centre(more));
      ASSERT_TRUE(Choose(task.tip));
    }
    EXPECT_EQ(Bar().ShownTitle(), task.tip);
  }
  EXPECT_GT(hidden, 0u);
}

}  // namespace
