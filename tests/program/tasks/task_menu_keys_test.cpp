// Keys while a menu is open over Velloran: the menu takes them, whoever opened it, and the task
// list beneath keeps its rows where they were.
#include "program/tasks/task_list_fixture.h"

namespace program_test {
namespace {

class TaskMenuKeysTest : public TaskListTest {
 protected:
  void Key(UINT vk) {
    device().input().Key(vk);
    kernel().Settle();
  }
};

TEST_F(TaskMenuKeysTest, TheStartMenuOverTheListTakesTheKeysAndTheListStaysPut) {
  LaunchTasks(12);
  StartAndShow();
  // Before the menu opens, the keys are Velloran's.
  ASSERT_EQ(device().wm().Get(device().wm().active())->pid, device().wm().Get(MainWindow())->pid);
  std::vector<std::u16string> rows = PaintedTitles();
  int position = ScrollPos();
  device().input().TapStartFlag();
  kernel().Settle();
  shell::OpenPopup* menu = device().shell().open_popup();
  ASSERT_NE(menu, nullptr);
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(menu->selected, 1u);
  Key(VK_ESCAPE);
  EXPECT_EQ(device().shell().open_popup(), nullptr);
  EXPECT_EQ(ScrollPos(), position);
  Repaint();
  EXPECT_EQ(PaintedTitles(), rows);
}

// A task's tray-icon menu is Velloran's, while the task's own window is in front with the
// focus: Enter chooses the highlighted entry all the same.
TEST_F(TaskMenuKeysTest, EnterChoosesInATrayMenuWhileAnotherProgramIsInFront) {
  LaunchTasks(1);
  StartVelloran();
  ASSERT_NE(device().wm().Get(device().wm().active())->pid, device().wm().Get(MainWindow())->pid);
  TrayPress(u"Task 00", true);
  ASSERT_EQ(PopupMenus().back(), (std::vector<std::u16string>{u"Task 00", u"-", u"Stop", u"Hide"}));
  Key(VK_UP);  // from no highlight, up goes to the last entry
  Key(VK_RETURN);
  EXPECT_EQ(device().shell().open_popup(), nullptr);
  EXPECT_TRUE(TaskTrayTips().empty());
  EXPECT_EQ(StoredText(u"HT001"), u"Task 00");
}

}  // namespace
}  // namespace program_test
