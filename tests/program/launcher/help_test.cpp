// Help asked for over the launcher and the two settings dialogs starts the help viewer on
// Velloran's help file at the topic for that window; the file is on the device with the topics.
#include "program/launcher/launcher_fixture.h"

namespace program_test {
namespace {

class HelpTest : public LauncherTest {
 protected:
  // Velloran's open settings dialog: the one with a heading (control 1007); null when none.
  HWND OpenSettingsDialog() {
    for (HWND window : device().wm().WindowsOf(device().wm().Get(MainWindow())->pid))
      for (HWND child : device().wm().Get(window)->children)
        if (device().wm().Get(child)->id == 1007) return window;
    return nullptr;
  }
};

TEST_F(HelpTest, HelpStartsTheViewerOnTheWindowsTopic) {
  StartWithPanes(SettingsRecord{}, {{}});
  struct Case {
    const char* window;
    WPARAM opening_command;  // 0: the launcher itself
    std::u16string topic;
  };
  const Case cases[] = {
      {"launcher", 0, u"Main_Contents"},
      {"Program Settings", 40017, u"program_settings"},
      {"Pane Settings", 40067, u"pane_settings"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    BringForward();
    HWND target = LauncherWindow();
    if (c.opening_command != 0) {
      device().wm().Post(MainWindow(), WM_COMMAND, c.opening_command, 0);
      kernel().Settle();
      target = OpenSettingsDialog();
      ASSERT_NE(target, nullptr);
    }
    size_t before = StartCount();
    device().wm().Post(target, WM_HELP, 0, 0);
    kernel().Settle();
    ASSERT_EQ(StartCount(), before + 1);
    EXPECT_EQ(LastStarted(), std::make_pair(std::u16string(u"\\Windows\\peghelp.exe"),
                                            u"file:Velloran.htm#" + c.topic));
  }
}

TEST_F(HelpTest, HelpFileIsInstalledWithEveryTopic) {
  std::optional<std::string> file = device().files().ReadFile(u"\\Windows\\Velloran.htm");
  ASSERT_TRUE(file);
  for (const char* topic : {"Main_Contents", "program_settings", "pane_settings"})
    EXPECT_NE(file->find(std::string("<a name=\"") + topic + "\">"), std::string::npos) << topic;
}

}  // namespace
}  // namespace program_test
