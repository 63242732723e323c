// Velloran's start on a fresh device: its window, menu bar, tray icon, title-bar notification
// and the LED it switches off.
#include "program/program_fixture.h"

namespace program_test {
namespace {

using nlohmann::json;

class StartupTest : public ProgramTest {};

const json* Button(const json& bar, unsigned command) {
  for (const json& button : bar.at("buttons"))
    if (button.at("command") == command) return &button;
  return nullptr;
}

TEST_F(StartupTest, FreshDeviceShowsMinimizedMainWindowTrayIconAndNotification) {
  DWORD pid = StartVelloran();
  ASSERT_TRUE(Running(pid));

  HWND main = MainWindow();
  ASSERT_NE(main, nullptr);
  const wm::Window* window = device().wm().Get(main);
  EXPECT_EQ(window->pid, pid);
  EXPECT_TRUE(window->minimized);

  const shell::TrayIcon* own = TrayIcon(5000);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->owner, main);
  EXPECT_EQ(own->tip, u"Velloran");
  EXPECT_EQ(own->callback, 3029u);
  EXPECT_NE(own->icon, nullptr);
  EXPECT_TRUE(HasNotification(13480));
}

TEST_F(StartupTest, MenuBarHasViewToolsAndOneButtonPerPane) {
  StartVelloran();
  json bar = device().shell().DumpMenuBar();
  ASSERT_FALSE(bar.is_null());
  ASSERT_EQ(bar.at("buttons").size(), 8u);
  EXPECT_EQ(bar["buttons"][0]["text"], "View");
  EXPECT_EQ(bar["buttons"][1]["text"], "Tools");

  // Two panes on a fresh device: the first two pane buttons show, the first one pressed.
  struct Case {
    unsigned command;
    bool hidden;
    bool pressed;
  };
  for (const Case& c :
       {Case{40076, false, true}, Case{40077, false, false}, Case{40078, true, false},
        Case{40079, true, false}, Case{40080, true, false}, Case{40081, true, false}}) {
    SCOPED_TRACE(c.command);
    const json* button = Button(bar, c.command);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->at("hidden"), c.hidden);
    EXPECT_EQ(button->at("pressed"), c.pressed);
  }

  // The pane entries stand above the View menu's first separator, the highest pane first.
  const json& view = bar.at("menus").at("40017");
  ASSERT_GE(view.size(), 3u);
  EXPECT_EQ(view[0]["text"], "2. Games");
  EXPECT_EQ(view[0]["id"], 40068);
  EXPECT_EQ(view[1]["text"], "1. Applications");
  EXPECT_EQ(view[1]["id"], 40067);
  EXPECT_TRUE(view[2]["separator"].get<bool>());
}

TEST_F(StartupTest, LedZeroGoesOffTwoSecondsAfterStartAndNotBefore) {
  Wait(500);  // the start is not at device time 0, so the delay counts from the start
  StartVelloran();
  EXPECT_EQ(device().hardware().led(0), hw::LedState::On);
  Wait(1999);
  EXPECT_EQ(device().hardware().led(0), hw::LedState::On);
  Wait(1);
  EXPECT_EQ(device().hardware().led(0), hw::LedState::Off);
}

}  // namespace
}  // namespace program_test
