// The device actions from the Tools menu and commands: each asked first when its flag is set
// and done only on Yes, a second question refused while one is open, power off until the power
// button, the display off for five blocked seconds, the soft reset, and the screen's turns.
#include "app/device_actions.h"

#include "input/input.h"
#include "program/app/command_fixture.h"

namespace program_test {
namespace {

// Holds none of the four action flags below, so a start with it asks before no action.
constexpr uint32_t kNoConfirmation = 0x40;
constexpr char16_t kStopper[] = u"Stopper";

// Here, flag is the start bit that makes the action ask first. Question is the exact text the box
// must show.
struct Action {
  const char* name;
  WORD command;
  uint32_t flag;
  const char16_t* question;
};

const Action kActions[] = {
    {"PowerOff", 40045, 0x004,
     u"You've elected to turn off your device. The effect of this function depends on your "
     u"hardware.  Please refer to the Help file for further details.  Are you sure you want to "
     u"turn off the device?"},
    {"DisplayOff", 40046, 0x008,
     u"You've elected to turn off the display. The effect of this function depends on your "
     u"hardware.  Please refer to the Help file for further details.  Are you sure you want to "
     u"turn off the screen?"},
    {"SoftReset", 40039, 0x010,
     u"You've elected to preform a soft reset on your device.  Are you sure you want to reset "
     u"the device?"},
    {"StopAll", 40048, 0x020, u"You've elected to stop all running programs.\nAre you sure?"},
};

// NotAsked starts with the action's flag clear, so no box appears and the action runs at once.
enum class Reply { No, Yes, NotAsked };

class DeviceActionTest : public CommandTest,
                         public ::testing::WithParamInterface<std::tuple<Action, Reply>> {
 protected:
  // What the device shows once the action was carried out.
  bool Acted(const Action& action) {
    std::string name = action.name;
    // Each action is recognised by what it leaves behind. A soft reset ends Velloran as well as
    // the stopper, and Stop All ends only the stopper.
    if (name == "PowerOff") return device().hardware().suspended();
    if (name == "DisplayOff") return device().hardware().display_power_state() == VideoPowerOff;
    if (name == "SoftReset") return MainWindow() == nullptr && WindowWith(kStopper) == nullptr;
    return WindowWith(kStopper) == nullptr;
  }
};

TEST_P(DeviceActionTest, ActsOnlyWhenNotAskedOrAnsweredYes) {
  auto [action, reply] = GetParam();
  // The shown stopper gives Stop All and the soft reset a task whose end can be seen.
  LaunchSingle(u"\\Windows\\stopper.exe", kStopper, true);
  StartWith(reply == Reply::NotAsked ? kNoConfirmation : 0x7C);
  Command(action.command);
  if (reply == Reply::NotAsked) {
    EXPECT_TRUE(Boxes().empty());
  } else {
    ASSERT_TRUE(BoxOpen());
    EXPECT_EQ(Boxes(),
              (std::vector<ShownBox>{{action.question, u"Velloran", kMessageBoxQuestion}}));
    // While the box is open nothing may have happened yet. The answer alone decides the result.
    EXPECT_FALSE(Acted(action)) << "acted before the answer";
    Answer(reply == Reply::Yes ? IDYES : IDNO);
  }
  // The action runs after Yes and when not asked, and never after No.
  EXPECT_EQ(Acted(action), reply != Reply::No);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Action, Reply>>& info) {
  // The order must follow the Reply enum, since the reply is used as an index here, giving names
  // such as PowerOffNotAsked.
  static const char* const kReplies[] = {"No", "Yes", "NotAsked"};
  return std::string(std::get<0>(info.param).name) +
         kReplies[static_cast<int>(std::get<1>(info.param))];
}

// Four actions times three replies make twelve cases.
INSTANTIATE_TEST_SUITE_P(EachAction, DeviceActionTest,
                         ::testing::Combine(::testing::ValuesIn(kActions),
                                            ::testing::Values(Reply::No, Reply::Yes,
                                                              Reply::NotAsked)),
                         CaseName);

TEST_F(CommandTest, DeviceCommandWhileAQuestionIsOpenIsRefused) {
  LaunchSingle(u"\\Windows\\stopper.exe", kStopper, true);
  // 0x7C & ~0x20 is 0x5C: the power-off flag 0x04 stays set, so the first command asks.
  StartWith(0x7C & ~0x20u);  // Stop All is not confirmed
  Command(40045);
  ASSERT_TRUE(BoxOpen());
  for (WORD command : {WORD{40048}, WORD{40046}, WORD{40039}}) {
    SCOPED_TRACE(command);
    Command(command);
    // Each refused command adds no second box and leaves the stopper running.
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_NE(WindowWith(kStopper), nullptr);
  }
  Answer(IDNO);
  // No to the power-off question leaves the device awake.
  EXPECT_FALSE(device().hardware().suspended());
  // Once the question is answered, the same command goes through.
  Command(40048);
  EXPECT_EQ(WindowWith(kStopper), nullptr);
}

TEST_F(CommandTest, PowerOffSleepsUntilThePowerButtonAndVelloranGoesOn) {
  DWORD pid = StartWith(kNoConfirmation);
  Command(40045);
  EXPECT_TRUE(device().hardware().suspended());
  // Power off also turns the display off, and the power button has to bring the device back.
  EXPECT_FALSE(device().hardware().display_on());
  device().hardware().PressPowerButton();
  kernel().Settle();
  EXPECT_FALSE(device().hardware().suspended());
  EXPECT_TRUE(Running(pid));
  // A handled command after waking shows that the program's message loop survived the suspend.
  Command(40058);
  EXPECT_EQ(PaintedMode(), u"STOP mode") << "Velloran handles commands again";
}

TEST_F(CommandTest, DisplayOffBlocksFiveSecondsOrOnlySaysSorry) {
  struct Case {
    bool escape;
    uint64_t blocked_ms;
    ULONG power;
    std::vector<ShownBox> boxes;
  };
  const Case cases[] = {
      {true, 5000, VideoPowerOff, {}},
      {false,
       0,
       VideoPowerOn,
       {{u"Sorry, your Pocket PC does not support DisplayOff", u"Brimwell Velloran", MB_OK}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.escape);
    device().hardware().set_display_power_escape(c.escape);
    // The first case leaves the display off, so each case switches it back on before starting.
    device().hardware().SetDisplayOn(true);
    StartWith(kNoConfirmation);
    uint64_t before = Now();
    Command(40046);
    if (!c.boxes.empty()) {
      std::vector<ShownBox> boxes = Boxes();
      ASSERT_FALSE(boxes.empty());
      // Only the last box is compared; the sorry box must be the one still open.
      EXPECT_EQ(std::vector<ShownBox>(boxes.end() - 1, boxes.end()), c.boxes);
      Answer(IDOK);
    }
    // Device time gone by during the command: 5000 ms blocked when the escape is supported, none
    // otherwise.
    EXPECT_EQ(Now() - before, c.blocked_ms);
    EXPECT_EQ(device().hardware().display_power_state(), c.power);
    // Closing lets the next case's StartWith start a fresh instance.
    PostClose(1);
  }
}

TEST_F(CommandTest, SoftResetBringsVelloranBackOnlyThroughItsStartUpShortcut) {
  for (bool shortcut : {false, true}) {
    SCOPED_TRACE(shortcut);
    // The shortcut is written only in the second round. Without it the reset must leave no main
    // window at all.
    if (shortcut)
      WriteShortcut(u"\\Windows\\StartUp\\Velloran.lnk",
                    u"\"\\Program Files\\Velloran\\Velloran.exe\" S");
    DWORD pid = StartWith(kNoConfirmation);
    Command(40039);
    kernel().Settle();  // the programs of the StartUp folder start after the boot
    // The old process is gone in both rounds; any main window found belongs to a new start.
    EXPECT_FALSE(Running(pid));
    EXPECT_EQ(MainWindow() != nullptr, shortcut);
  }
}

TEST_F(CommandTest, StopAllAsksEveryShownTaskToCloseAndWaitsASecond) {
  LaunchSingle(u"\\Windows\\stopper.exe", kStopper, true);
  LaunchSingle(u"\\Windows\\kept.exe", u"Kept", true);
  // With Kept planted under HT001 it counts as a hidden task, so Stop All must pass it by.
  PlantText(u"HT001", u"Kept");
  StartWith(kNoConfirmation);
  uint64_t before = Now();
  Command(40048);
  // The command blocks for exactly one second of device time.
  EXPECT_EQ(Now() - before, 1000u);
  EXPECT_EQ(WindowWith(kStopper), nullptr);
  EXPECT_NE(WindowWith(u"Kept"), nullptr) << "a hidden task is not asked";
  EXPECT_EQ(Cursor(), "none");
  // The hourglass showed for exactly that second.
  using Change = input::Input::CursorChange;
  const std::vector<Change> changes = device().input().cursor_changes();
  ASSERT_GE(changes.size(), 2u);
  // The last two cursor changes are the hourglass at the start and its removal 1000 ms later.
  EXPECT_EQ(std::vector<Change>(changes.end() - 2, changes.end()),
            (std::vector<Change>{{before, "wait"}, {before + 1000, "none"}}));
}

TEST_F(CommandTest, RotationFollowsTheTurnTableAndFourTurnsComeBackUpright) {
  StartWith(kNoConfirmation);
  ShowList();
  // Below the list's header, a column left of the scroll bar shows the list's white and pale
  // rows down to the launcher: nothing the turn exposed is left unpainted (black).
  auto expect_list_area_painted = [&] {
    const RECT main = MainRect();
    // The column is 20 pixels left of the main window's right edge, scanned from 20 below its top
    // to its bottom.
    int x = main.right - 20, unpainted = 0;
    for (int y = main.top + 20; y < main.bottom; y++) unpainted += Pixel(x, y) == 0;
    EXPECT_EQ(unpainted, 0) << "black rows in the list area at x " << x;
  };
  // The turned screen is repainted, and Velloran's windows lay themselves out as they paint.
  struct Case {
    WORD command;
    std::vector<DWORD> orientations;
  };
  // 113 follows the clockwise column of the turn table and 112 the counter-clockwise one. Four
  // turns end at DMDO_0, so the second case also starts upright.
  const Case cases[] = {{113, {DMDO_270, DMDO_180, DMDO_90, DMDO_0}},
                        {112, {DMDO_90, DMDO_180, DMDO_270, DMDO_0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    for (DWORD expected : c.orientations) {
      Command(c.command);
      EXPECT_EQ(device().hardware().orientation(), expected);
      bool sideways = expected == DMDO_90 || expected == DMDO_270;
      EXPECT_EQ(device().gdi().width(), sideways ? 320 : 240);
      int width = sideways ? 320 : 240;
      EXPECT_EQ(MainRect().right - MainRect().left, width);
      const RECT& launcher = device().wm().Get(LauncherWindow())->rect;
      EXPECT_EQ(launcher.right - launcher.left, width);
      // Sideways the screen is 240 high, so the launcher ends at 214; upright it ends at 294.
      EXPECT_EQ(launcher.bottom, (sideways ? 240 : 320) - 26) << "just above the menu bar";
      expect_list_area_painted();
    }
  }
}

TEST(NextOrientation, FollowsTheTurnTableAndLeavesUnknownValues) {
  struct Case {
    DWORD current, counter_clockwise, clockwise;
  };
  const Case cases[] = {{DMDO_0, DMDO_90, DMDO_270},
                        {DMDO_90, DMDO_180, DMDO_0},
                        {DMDO_180, DMDO_270, DMDO_90},
                        {DMDO_270, DMDO_0, DMDO_180},
                        {3, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    EXPECT_EQ(NextOrientation(c.current, RotateCounterClockwise), c.counter_clockwise);
    EXPECT_EQ(NextOrientation(c.current, RotateClockwise), c.clockwise);
  }
}

}  // namespace
}  // namespace program_test
