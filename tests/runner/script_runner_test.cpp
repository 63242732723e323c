/*
 * Runs script text on a real device session and checks what it does. RunnerTest::Start boots the
 * image and starts the session's program, and Run parses and runs lines on that device. State
 * dumps, hardware getters and kernel counters then show the effect. Time moves only through wait,
 * so LED states and clock readings can be expected exactly. A later block adds helpers that find a
 * dialog's control in a dump and build a tap at its centre. LauncherScriptTest locates the
 * launcher's first cell through the window manager so that a script can tap and hold it.
 */
#include <gtest/gtest.h>

#include "device/device.h"
#include "device/state_dump.h"
#include "hardware/hardware.h"
#include "kernel/kernel.h"
#include "pocketpc/programs.h"
#include "runner_fixture.h"
#include "shell/shell.h"
#include "wm/wm.h"

namespace {

using nlohmann::json;

// Returns a copy of the first tray icon with this id, or a null json when there is none; callers
// test is_null().
json TrayIcon(const json& state, int id) {
  for (const json& icon : state.at("tray"))
    if (icon.at("id") == id) return icon;
  return nullptr;
}

TEST_F(RunnerTest, SessionStartsVelloranWithItsWindowTrayIconAndLed) {
  pocketpc::Session& session = Start();
  // A pid of 0 means the session's program did not start, and start_error() gives the reason.
  ASSERT_NE(session.velloran_pid(), 0u) << "start error " << session.start_error();

  // The state line comes last in the script, so the dump shows the device after exactly 2000 ms.
  ASSERT_FALSE(Run("wait 2000\nstate \"" + (folder() / "state.json").string() + "\""));
  json state = ReadJson(folder() / "state.json");
  const json* main = FindWindow(state, "Velloran");
  ASSERT_NE(main, nullptr) << state.dump(2);
  EXPECT_EQ(main->at("class"), "Brimwell Velloran");
  EXPECT_EQ(main->at("pid"), session.velloran_pid());
  EXPECT_EQ(state.at("time_ms"), 2000);

  json own_icon = TrayIcon(state, 5000);
  ASSERT_FALSE(own_icon.is_null()) << state.at("tray");
  // Both the tip and the owner's title are the main window's title.
  EXPECT_EQ(own_icon.at("tip"), "Velloran");
  EXPECT_EQ(own_icon.at("owner_title"), "Velloran");
  // LED 0 shows the device starting until Velloran switches it off, 2000 ms after its start.
  EXPECT_EQ(state.at("leds").at(0), (json{{"id", 0}, {"state", "off"}}));
}

TEST_F(RunnerTest, TimePassesOnlyByWait) {
  Start();
  uint64_t before = device().kernel().now();
  // Taps, keys and typing all run without moving the clock.
  ASSERT_FALSE(Run("tray tap Velloran\nkey down\ntype abc"));
  EXPECT_EQ(device().kernel().now(), before);
  EXPECT_EQ(device().hardware().led(0), hw::LedState::On);
  // One millisecond short of 2000 the LED is still on. The next millisecond reaches 2000, where it
  // goes off.
  ASSERT_FALSE(Run("wait 1999"));
  EXPECT_EQ(device().hardware().led(0), hw::LedState::On);
  ASSERT_FALSE(Run("wait 1"));
  EXPECT_EQ(device().hardware().led(0), hw::LedState::Off);
}

TEST_F(RunnerTest, TrayTapOrASecondStartBringsVelloranForward) {
  const struct {
    const char* what;
    const char* script;
  } cases[] = {
      {"a tap on its tray icon", "tray tap Velloran"},
      // The hold is the Today screen's tap; the second start comes after it.
      {"a hold on the Today screen, then a second start",
       "hold 120 200\nlaunch \"\\Program Files\\Velloran\\Velloran.exe\""},
  };
  // Each case first pulls the battery and starts a new session, so it begins with the program not
  // in front.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PullBattery();
    pocketpc::Session& session = Start();
    // The pid of the window the dump marks as foreground, or 0 when no window is.
    auto foreground_pid = [&] {
      json state = device::StateDump(device());
      for (const json& window : state.at("windows"))
        if (window.at("foreground").get<bool>()) return window.at("pid").get<DWORD>();
      return DWORD{0};
    };
    EXPECT_NE(foreground_pid(), session.velloran_pid());
    ASSERT_FALSE(Run(c.script));
    EXPECT_EQ(foreground_pid(), session.velloran_pid());
  }
}

TEST_F(RunnerTest, LaunchCloseAndPostReachThePrograms) {
  Start();
  // A launched program's window must appear and then go when closed by its title.
  ASSERT_FALSE(Run("launch \\Windows\\calendar.exe"));
  ASSERT_NE(FindWindow(device::StateDump(device()), "Calendar"), nullptr);
  ASSERT_FALSE(Run("close Calendar"));
  EXPECT_EQ(FindWindow(device::StateDump(device()), "Calendar"), nullptr);

  ASSERT_FALSE(Run("launch \\Windows\\notes.exe \"a b\""));
  json state = device::StateDump(device());
  ASSERT_NE(FindWindow(state, "Notes"), nullptr);
  // started lists programs in start order, so back() is the last one launched, and its command
  // line has lost the quotes.
  EXPECT_EQ(state.at("started").back().at("command_line"), "a b");
  // The class: prefix finds the window by class, and the posted WM_CLOSE closes it.
  ASSERT_FALSE(Run("post class:Notes_Main WM_CLOSE 0 0"));
  EXPECT_EQ(FindWindow(device::StateDump(device()), "Notes"), nullptr);
}

// The dump's resources follow a program's life: its window and the icon Velloran's task list
// shows for it come and go with it, and Velloran's own heap is listed under its pid.
TEST_F(RunnerTest, StateDumpResourcesCountWhatAProgramHoldsUntilItCloses) {
  pocketpc::Session& session = Start();
  // Appends a state line to the script and returns only the dump's resources section. Every call
  // here waits 3000 ms first.
  auto resources = [&](const std::string& script) {
    const std::filesystem::path file = folder() / "state.json";
    EXPECT_FALSE(Run(script + "\nstate \"" + file.string() + "\""));
    return ReadJson(file).at("resources");
  };
  json before = resources("wait 3000");
  json open = resources("launch \\Windows\\pword.exe\nwait 3000");
  json closed = resources("close Word\nwait 3000");
  // A second round: whatever Velloran keeps after its first task (its list's storage) is kept,
  // so from then on its heap comes back to the same figures.
  resources("launch \\Windows\\pword.exe\nwait 3000");
  json closed_again = resources("close Word\nwait 3000");
  EXPECT_EQ(closed_again.at("heaps"), closed.at("heaps"));

  EXPECT_GT(open.at("windows"), before.at("windows"));
  EXPECT_GT(open.at("icons"), before.at("icons"));
  // The opened program adds exactly one heap to the list.
  EXPECT_EQ(open.at("heaps").size(), before.at("heaps").size() + 1);
  // After the close, these counts are back to their values from before the launch.
  for (const char* count : {"icons", "gdi_objects", "image_lists", "windows"}) {
    SCOPED_TRACE(count);
    EXPECT_EQ(closed.at(count), before.at(count));
  }
  const json* velloran = nullptr;
  // The session's program's heap is found by its pid.
  for (const json& heap : before.at("heaps"))
    if (heap.at("pid") == session.velloran_pid()) velloran = &heap;
  ASSERT_NE(velloran, nullptr) << before.dump(2);
  EXPECT_EQ(velloran->at("path"), "\\Program Files\\Velloran\\Velloran.exe");
  EXPECT_GT(velloran->at("blocks"), 0);
  EXPECT_GT(velloran->at("bytes"), velloran->at("blocks"));
}

TEST_F(RunnerTest, BatteryAndPowerButtonReachTheHardware) {
  Start();
  // charging at 7 percent also puts the AC line online.
  ASSERT_FALSE(Run("battery 7 charging"));
  EXPECT_EQ(device().hardware().battery_percent(), 7);
  EXPECT_TRUE(device().hardware().charging());
  EXPECT_EQ(device().hardware().ac_line(), AC_LINE_ONLINE);
  ASSERT_FALSE(Run("battery 100 ac"));  // full on AC: the level's flag, no charging
  EXPECT_EQ(device().hardware().battery_flag(), BATTERY_FLAG_HIGH);
  EXPECT_EQ(device().hardware().ac_line(), AC_LINE_ONLINE);
  // An explicit flag byte replaces the flag the level would give.
  ASSERT_FALSE(Run("battery 100 charging flags 8"));
  EXPECT_EQ(device().hardware().battery_flag(), BATTERY_FLAG_CHARGING);
  EXPECT_EQ(device().hardware().battery_percent(), 100);
  // The power button toggles suspend, so a second press resumes.
  ASSERT_FALSE(Run("button power"));
  EXPECT_TRUE(device().hardware().suspended());
  ASSERT_FALSE(Run("button power"));
  EXPECT_FALSE(device().hardware().suspended());
  ASSERT_FALSE(Run("display escape no"));
  EXPECT_FALSE(device().hardware().display_power_escape());
  ASSERT_FALSE(Run("display escape yes"));
  EXPECT_TRUE(device().hardware().display_power_escape());
}

TEST_F(RunnerTest, WritesScreenshotsAndStates) {
  Start();
  std::filesystem::path png = folder() / "shot one.png";
  // The path has a space, so it is quoted on the script line.
  ASSERT_FALSE(Run("screenshot \"" + png.string() + "\""));
  std::string bytes = ReadText(png);
  ASSERT_GE(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // The header's width and height, big-endian: the whole screen.
  auto word = [&](size_t at) {
    uint32_t value = 0;
    // Shifts the bytes in most-significant first. The cast to uint8_t keeps a negative char from
    // spreading sign bits.
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
  };
  // In a PNG, the width is at byte 16 and the height at byte 20; 240 by 320 is the whole screen.
  EXPECT_EQ(word(16), 240u);
  EXPECT_EQ(word(20), 320u);
}

TEST_F(RunnerTest, ALineThatCannotBeAppliedStopsTheScriptWithItsReason) {
  struct Case {
    std::string line;
    std::string reason;
  };
  // A chain of folders that do not exist, so writing into it fails with the system's reason.
  const std::string missing_folder = (folder() / "no" / "such" / "folder").string();
  const Case cases[] = {
      {"tap 240 10", "point (240, 10) is off the 240 x 320 screen"},
      {"hold 10 320", "point (10, 320) is off the 240 x 320 screen"},
      {"close Nowhere", "no window titled 'Nowhere'"},
      {"post class:Nowhere WM_CLOSE 0 0", "no top-level window 'class:Nowhere'"},
      {"launch \\Windows\\nothing.exe", "cannot start '\\Windows\\nothing.exe': no such file"},
      {"choose Stop", "no item 'Stop' in an open popup menu"},
      {"dismiss", "no popup menu is open"},
      {"answer yes", "no open message box with a Yes button"},
      {"tray tap Nothing", "no tray icon with the tip 'Nothing'"},
      {"menubar tap #40", "no menu-bar button #40"},
      {"menubar tap Frobnicate", "no menu-bar button 'Frobnicate'"},
      {"titlebar ok", "the foreground window has no ok button in the title bar"},
      {"start Frobnicate", "no entry 'Frobnicate' in the Start menu"},
      {"screenshot " + missing_folder + "/a.png",
       "cannot write " + missing_folder + "/a.png: No such file or directory"},
      {"state " + missing_folder + "/s.json",
       "cannot write " + missing_folder + "/s.json: No such file or directory"},
  };
  Start();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.line);
    std::optional<pocketpc::ScriptError> error = Run("wait 1\n# next\n" + test.line + "\nwait 5");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 3);
    EXPECT_EQ(error->reason, test.reason);
  }
  // Each script stopped at its bad line: the `wait 5` behind it never ran.
  EXPECT_EQ(device().kernel().now(), std::size(cases) * 1);
}

TEST_F(RunnerTest, StartChoosesAStartMenuEntryThroughItsSubmenus) {
  Start();
  // Each start finds its entry through whatever submenus hold it.
  ASSERT_FALSE(Run("start Solitaire\nstart \"Internet Explorer\""));
  json state = device::StateDump(device());
  EXPECT_NE(FindWindow(state, "Solitaire"), nullptr);
  const nlohmann::json* browser = FindWindow(state, "Internet Explorer");
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(browser->at("foreground"));
  // No popup stays open after a successful start, and the last program started is in front.
  EXPECT_EQ(device().shell().open_popup(), nullptr);
  // An unknown entry leaves the menu closed, so the next line finds the device as it was.
  ASSERT_TRUE(Run("start Frobnicate"));
  EXPECT_EQ(device().shell().open_popup(), nullptr);
  EXPECT_EQ(device::StateDump(device())["input_panel"], "down");
}

TEST_F(RunnerTest, WhatProgramsWroteSurvivesThePulledBattery) {
  Start();
  ASSERT_FALSE(Run("wait 100"));
  PullBattery();
  // The registry file in the image must hold the text written during the session even though the
  // session was destroyed without any shutdown.
  EXPECT_NE(ReadText(image() / "registry.reg").find("Brimwell Velloran"), std::string::npos);
}

TEST_F(RunnerTest, VelloranStartedFromStartUpIsNotStartedAgain) {
  Start();
  PullBattery();
  const std::string target = "\"\\Program Files\\Velloran\\Velloran.exe\" S";
  // The shortcut's text is the target's length, then #, then the target. It starts the same
  // program from StartUp at boot.
  std::ofstream(image() / "root" / "Windows" / "StartUp" / "Velloran.lnk")
      << target.size() << "#" << target;
  pocketpc::Session& session = Start();
  int running = 0;
  // Counts processes by path: exactly one copy may run, and it is the session's.
  for (kernel::Process* process : device().kernel().RunningProcesses())
    running += process->path == pocketpc::kVelloranPath;
  EXPECT_EQ(running, 1);
  EXPECT_NE(session.velloran_pid(), 0u);
}

}  // namespace

namespace {

// The control of the first listed dialog whose text is `text`, or null.
const json* DialogControl(const json& state, const std::string& text) {
  // Only the first entry of dialogs is searched, and an empty list gives null.
  if (state.at("dialogs").empty()) return nullptr;
  for (const json& c : state.at("dialogs")[0].at("controls"))
    if (c.at("text") == text) return &c;
  return nullptr;
}

// Indexes 0 and 2 of the rect give x and 1 and 3 give y, each the integer mean of its pair: [10,
// 40, 110, 60] gives "tap 60 50".
std::string TapCentreLine(const json& rect) {
  return "tap " + std::to_string((rect[0].get<int>() + rect[2].get<int>()) / 2) + " " +
         std::to_string((rect[1].get<int>() + rect[3].get<int>()) / 2);
}

TEST_F(RunnerTest, ScriptTapsADialogsControlWhereTheDumpSaysAndClosesItWithTitleBarOk) {
  Start();
  // The posted command opens a dialog holding the "Run at Soft Reset" check box.
  ASSERT_FALSE(Run("post \"class:Brimwell Velloran\" WM_COMMAND 40017 0"));
  json state = device::StateDump(device());
  ASSERT_EQ(state.at("dialogs").size(), 1u);
  EXPECT_EQ(state.at("dialogs")[0].at("foreground"), true);
  const json* box = DialogControl(state, "Run at Soft Reset");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->at("checked"), false);
  // Taps the box at the centre the dump reports; it must turn on and take focus.
  ASSERT_FALSE(Run(TapCentreLine(box->at("rect"))));
  state = device::StateDump(device());
  box = DialogControl(state, "Run at Soft Reset");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->at("checked"), true);
  EXPECT_EQ(box->at("focus"), true);

  // The title-bar OK closes the dialog, so no dialog is left in the dump.
  ASSERT_FALSE(Run("titlebar ok"));
  EXPECT_TRUE(device::StateDump(device()).at("dialogs").empty());
}

// With "Run at Soft Reset" on, Velloran starts at every boot; the line after a reset finds it
// running with its tray icon, whether a program or the reset button reset the device.
TEST_F(RunnerTest, TheLineAfterASoftResetFindsTheNewBootSettled) {
  Start();
  ASSERT_FALSE(Run("post \"class:Brimwell Velloran\" WM_COMMAND 40017 0"));
  json options = device::StateDump(device());
  const json* box = DialogControl(options, "Run at Soft Reset");
  ASSERT_NE(box, nullptr);
  // The setting is switched on and the dialog closed before either reset, so the program starts on
  // both boots.
  ASSERT_FALSE(Run(TapCentreLine(box->at("rect")) + "\ntitlebar ok"));

  const struct {
    const char* what;
    const char* reset;
  } cases[] = {
      {"Velloran's Soft Reset", "menubar tap Tools\nchoose \"Soft Reset\"\nanswer yes"},
      {"the reset button", "button reset"},
  };
  // boots() counts boots, and each reset must add exactly one.
  int boots = device().kernel().boots();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(Run(c.reset));
    EXPECT_EQ(device().kernel().boots(), ++boots);
    EXPECT_FALSE(TrayIcon(device::StateDump(device()), 5000).is_null());
    // The line right after the reset must already find the program's tray icon.
    std::optional<pocketpc::ScriptError> error = Run("tray tap Velloran");
    // error->reason is only evaluated when the expectation fails, that is, when error holds a
    // value.
    EXPECT_FALSE(error) << error->reason;
  }
}

}  // namespace

namespace {

// A person's morning at the launcher, as a script drives it: a tapped icon starts its program,
// the Start menu starts another, the Add Icon dialog's listing shows in the dump for a script to
// tap, and the Start menu's Help over it opens the help window on its topic.
class LauncherScriptTest : public RunnerTest {
 protected:
  // "X Y" of the middle of the launcher's first cell on the screen.
  std::string FirstCell() {
    // Looks for the first window of the program's process with class Dialog. Its client origin
    // plus (10, 28) is used as the first cell's middle.
    wm::WindowManager& wm = device().wm();
    for (HWND window : wm.WindowsOf(velloran_pid_)) {
      if (wm.Get(window)->class_name != u"Dialog") continue;
      POINT origin = wm.ClientOrigin(window);
      return std::to_string(origin.x + 10) + " " + std::to_string(origin.y + 28);
    }
    // ADD_FAILURE lets the test go on, so a tap at "0 0" is returned.
    ADD_FAILURE() << "no launcher";
    return "0 0";
  }
  // Writes the dump through a script line under its own name, so each step's dump stays on disk.
  json State(const std::string& name) {
    std::filesystem::path file = folder() / name;
    EXPECT_FALSE(Run("state \"" + file.string() + "\""));
    return ReadJson(file);
  }
  static std::vector<std::string> StartedPaths(const json& state) {
    std::vector<std::string> paths;
    for (const json& started : state.at("started")) paths.push_back(started.at("path"));
    return paths;
  }
  // Set by the test from Start(), since FirstCell needs it.
  DWORD velloran_pid_ = 0;
};

TEST_F(LauncherScriptTest, IconsStartMenuAddIconListingAndHelpReachTheScript) {
  velloran_pid_ = Start().velloran_pid();
  // The first start fills "Applications" from the Start menu; its first icon is Calendar.
  ASSERT_FALSE(Run("tray tap Velloran\ntap " + FirstCell()));
  json state = State("tapped.json");
  EXPECT_EQ(StartedPaths(state).back(), "\\Windows\\calendar.exe");
  const json* calendar = FindWindow(state, "Calendar");
  ASSERT_NE(calendar, nullptr);
  EXPECT_TRUE(calendar->at("foreground"));

  ASSERT_FALSE(Run("start Word"));
  state = State("word.json");
  EXPECT_EQ(StartedPaths(state).back(), "\\Windows\\pword.exe");
  ASSERT_NE(FindWindow(state, "Word"), nullptr);
  EXPECT_TRUE(FindWindow(state, "Word")->at("foreground"));

  // Holding the cell opens a popup from which Add New Icon is chosen.
  ASSERT_FALSE(Run("tray tap Velloran\nhold " + FirstCell() + "\nchoose \"Add New Icon\""));
  state = State("add_icon.json");
  // Top of the z-order and in front; the launcher, a dialog-class window too, lies under it.
  ASSERT_FALSE(state.at("dialogs").empty());
  json dialog = state.at("dialogs")[0];
  EXPECT_TRUE(dialog.at("foreground"));
  std::vector<std::string> listed;
  // Every control that has items is a listing, and their texts are collected in order.
  for (const json& control : dialog.at("controls"))
    if (control.contains("items"))
      for (const json& item : control.at("items")) listed.push_back(item.at("text"));
  // A folder comes first, then the .lnk files in name order.
  EXPECT_EQ(listed, (std::vector<std::string>{"Games", "Calculator.lnk", "File Explorer.lnk",
                                              "MSN Messenger.lnk", "Notes.lnk", "Pictures.lnk",
                                              "Velloran.lnk", "Word.lnk"}));

  ASSERT_FALSE(Run("start Help"));
  state = State("help.json");
  // Help starts a program whose command line names the help file and topic.
  EXPECT_EQ(state.at("started").back().at("command_line"), "file:Velloran.htm#Main_Contents");
  json front;
  for (const json& window : state.at("windows"))
    if (window.at("foreground")) front = window;
  ASSERT_TRUE(front.contains("shows")) << front.dump(2);
  // rfind at position 0 checks that shows begins with the program's name.
  EXPECT_EQ(front.at("shows").get<std::string>().rfind("Velloran", 0), 0u);
  // No dialog still open may sit at the Add Icon dialog's rect.
  for (const json& open : state.at("dialogs"))
    EXPECT_NE(open.at("rect"), dialog.at("rect")) << "the help window in front closes the dialog";
}

}  // namespace
