// A second start while Velloran runs: the new copy ends at once and the running one comes
// forward, as a tap on its own tray icon brings it.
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

TEST_F(SingleInstanceTest, SecondStartEndsAtOnceAndBringsTheRunningLauncherForward) {
  DWORD first = StartVelloran();
  HWND main = MainWindow();
  ASSERT_NE(main, nullptr);
  HWND launcher = Launcher(main);
  ASSERT_NE(launcher, nullptr);
  // Another program in front, so that coming forward shows, and listed by a refresh.
  Launch(u"\\Windows\\notes.exe");
  Wait(3000);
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

}  // namespace
}  // namespace program_test
