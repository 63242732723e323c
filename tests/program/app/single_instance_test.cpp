// A second start while Velloran runs: the new copy ends at once and the running one comes
// forward, as a tap on its own tray icon brings it.
#include "input/input.h"
#include "program/program_fixture.h"

namespace program_test {
namespace {

class SingleInstanceTest : public ProgramTest {
 protected:
  // The launcher: the window the main window owns besides its menu bar.
  HWND Launcher(HWND main) {
    for (HWND hwnd : device().wm().TopLevelWindows()) {
      const wm::Window* window = device().wm().Get(hwnd);
      if (window && window->owner == main && window->class_name != shell::kMenuBarClass)
        return hwnd;
    }
    return nullptr;
  }
};

// What the user did just before starting Velloran's program file a second time.
enum class Before { OtherProgramInFront, TapOnToday, HoldOnToday };

struct SecondStartCase {
  Before before;
  const char* name;
};

inline void PrintTo(const SecondStartCase& c, std::ostream* out) {
  *out << c.name;
}

class SecondStartTest : public SingleInstanceTest,
                        public ::testing::WithParamInterface<SecondStartCase> {
 protected:
  // A point of the Today screen: the desktop window owns it, and it never asks what a tap was.
  static constexpr POINT kOnToday{120, 200};

  void Do(Before before, HWND launcher) {
    if (before == Before::OtherProgramInFront) {
      // Listed by a refresh, and in front, so that coming forward shows.
      Launch(u"\\Windows\\notes.exe");
      Wait(3000);
      return;
    }
    // Velloran starts in the tray: the Today screen shows.
    HWND under = device().wm().WindowFromPoint(kOnToday);
    ASSERT_NE(under, nullptr);
    ASSERT_EQ(device().wm().Get(under)->class_name, u"DesktopExplorerWindow");
    ASSERT_NE(device().wm().foreground(), launcher);
    if (before == Before::HoldOnToday)
      device().input().Hold(kOnToday);
    else
      device().input().Tap(kOnToday);
    kernel().Settle();
  }
};

TEST_P(SecondStartTest, EndsAtOnceAndBringsTheRunningLauncherForward) {
  DWORD first = StartVelloran();
  HWND main = MainWindow();
  ASSERT_NE(main, nullptr);
  HWND launcher = Launcher(main);
  ASSERT_NE(launcher, nullptr);
  Do(GetParam().before, launcher);
  ASSERT_NE(device().wm().foreground(), launcher);

  size_t tray_before = device().shell().tray().icons().size();
  std::map<std::u16string, Stored> stored_before = StoredValues();
  nlohmann::json registry_before = device().registry().Dump();

  DWORD second = StartVelloran();
  EXPECT_FALSE(Running(second));
  EXPECT_EQ(ExitCode(second), 0);
  EXPECT_EQ(WindowsOf(second), 0u);
  EXPECT_EQ(device().shell().tray().icons().size(), tray_before);
  EXPECT_EQ(StoredValues(), stored_before);
  EXPECT_EQ(device().registry().Dump(), registry_before);

  EXPECT_TRUE(Running(first));
  EXPECT_EQ(device().wm().foreground(), launcher);
  EXPECT_TRUE(device().wm().Get(launcher)->visible());
}

// A hold belongs to its own tap: the second start's signal, which asks whether the tray icon
// was held, comes after that tap is over and from another window.
INSTANTIATE_TEST_SUITE_P(WhatCameBefore, SecondStartTest,
                         ::testing::Values(SecondStartCase{Before::OtherProgramInFront,
                                                           "AnotherProgramInFront"},
                                           SecondStartCase{Before::TapOnToday, "ATapOnToday"},
                                           SecondStartCase{Before::HoldOnToday, "AHoldOnToday"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace program_test
