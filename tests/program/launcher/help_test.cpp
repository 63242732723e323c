// Help asked for over the launcher and the two settings dialogs starts the help viewer on
// Velloran's help file at the topic for that window; the file is on the device with the topics.
#include "program/launcher/launcher_fixture.h"
#include "programs/help_viewer.h"
#include "programs/program_window.h"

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
  // Sends the main window the command that opens a settings dialog; returns the dialog.
  HWND OpenSettings(WPARAM command) {
    device().wm().Post(MainWindow(), WM_COMMAND, command, 0);
    kernel().Settle();
    return OpenSettingsDialog();
  }
};

TEST_F(HelpTest, HelpStartsTheViewerOnTheWindowsTopic) {
  StartWithPanes(SettingsRecord{}, {{}});
  struct Case {
    const char* window;
    std::function<HWND()> open;  // returns the window asked for help
    std::u16string topic;
  };
  const Case cases[] = {
      {"launcher", [this] { return LauncherWindow(); }, u"Main_Contents"},
      {"Program Settings", [this] { return OpenSettings(40017); }, u"program_settings"},
      {"Pane Settings", [this] { return OpenSettings(40067); }, u"pane_settings"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    BringForward();
    HWND target = c.open();
    ASSERT_NE(target, nullptr);
    size_t before = StartCount();
    device().wm().Post(target, WM_HELP, 0, 0);
    kernel().Settle();
    ASSERT_EQ(StartCount(), before + 1);
    EXPECT_EQ(LastStarted(), std::make_pair(std::u16string(u"\\Windows\\peghelp.exe"),
                                            u"file:Velloran.htm#" + c.topic));
  }
}

// As a person asks: the Start menu's Help over the window in front, which opens the help window
// on that window's topic of the file installed on the device.
TEST_F(HelpTest, StartMenuHelpShowsTheTopicOfTheWindowInFront) {
  StartWithPanes(SettingsRecord{}, {{}});
  std::optional<std::string> file = device().files().ReadFile(u"\\Windows\\Velloran.htm");
  ASSERT_TRUE(file);
  struct Case {
    const char* window;
    std::function<void()> open;
    std::string topic;
    std::u16string heading;    // the topic's first line
    std::u16string next_text;  // from the next topic, which must not show
  };
  auto add_icon = [this] {
    // From the launcher's cell menu.
    Press(CellPoint(0), true);
    ASSERT_TRUE(Choose(u"Add New Icon"));
  };
  const Case cases[] = {
      {"Add Icon", add_icon, "Main_Contents", u"Velloran", u"Refresh rate"},
      {"Program Settings", [this] { OpenSettings(40017); }, "program_settings", u"Program Settings",
       u"Launcher Height"},
      {"Pane Settings", [this] { OpenSettings(40067); }, "pane_settings", u"Pane Settings", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    BringForward();
    ASSERT_NO_FATAL_FAILURE(c.open());
    HWND dialog = device().wm().foreground();
    ASSERT_NE(dialog, MainWindow());
    ASSERT_EQ(device().wm().Get(dialog)->pid, device().wm().Get(MainWindow())->pid);

    device().input().TapStartFlag();
    kernel().Settle();
    ASSERT_TRUE(Choose(u"Help"));
    EXPECT_EQ(LastStarted(), std::make_pair(std::u16string(u"\\Windows\\peghelp.exe"),
                                            u"file:Velloran.htm#" + kernel::Utf16(c.topic)));
    std::optional<std::u16string> shown = programs::ShownBody(device().wm().foreground());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown, programs::HelpTopicText(*file, c.topic));
    EXPECT_TRUE(shown->starts_with(c.heading)) << kernel::Utf8(*shown);
    if (!c.next_text.empty()) {
      EXPECT_EQ(shown->find(c.next_text), std::u16string::npos);
    }
  }
}

TEST_F(HelpTest, HelpFileIsInstalledWithEveryTopic) {
  std::optional<std::string> file = device().files().ReadFile(u"\\Windows\\Velloran.htm");
  ASSERT_TRUE(file);
  for (const char* topic : {"Main_Contents", "program_settings", "pane_settings"})
    EXPECT_NE(file->find(std::string("<a name=\"") + topic + "\">"), std::string::npos) << topic;
}

// The help says what the program does: the add rule is about the file's name, the question
// marks of the menus are those of the tray icon's and the list's menus, and deleting a pane with
// icons asks first. Each row's wrong sentence must be gone and the right one there.
TEST_F(HelpTest, HelpSaysWhatTheProgramDoes) {
  std::optional<std::string> file = device().files().ReadFile(u"\\Windows\\Velloran.htm");
  ASSERT_TRUE(file);
  struct Case {
    const char* topic;
    const char16_t* right;
    const char16_t* wrong;
  };
  const Case cases[] = {
      {"Main_Contents", u"A file name of three characters or fewer adds nothing",
       u"A title of three characters or fewer adds nothing"},
      {"program_settings", u"the Tools menu's entries stay as they are",
       u"The menus show \"...\" behind an action that asks first"},
      {"pane_settings", u"When the pane holds icons, Velloran asks first",
       u"removes the pane and its icons at once"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.topic);
    std::optional<std::u16string> text = programs::HelpTopicText(*file, c.topic);
    ASSERT_TRUE(text);
    std::u16string flat = *text;
    for (char16_t& unit : flat)
      if (unit == u'\n') unit = u' ';
    EXPECT_NE(flat.find(c.right), std::u16string::npos) << kernel::Utf8(flat);
    EXPECT_EQ(flat.find(c.wrong), std::u16string::npos);
  }
}

}  // namespace
}  // namespace program_test
