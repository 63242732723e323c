// The desktop's mouse and keys over the runner's window reach Velloran as the device's stylus
// and keys: a right click holds at once, a left press held 0.5 s holds, Escape closes the
// menu a hold opened, the arrows move in it.
#include <gtest/gtest.h>

#include "kernel/kernel.h"
#include "pocketpc/desktop_controls.h"
#include "runner_fixture.h"
#include "shell/shell.h"
#include "wm/wm.h"

namespace {

constexpr int kScale = 2;

class DesktopControlsTest : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    velloran_pid_ = Start().velloran_pid();
    ASSERT_FALSE(Run("tray tap Velloran"));
  }
  // The launcher's first icon in window pixels, where a right click opens its menu.
  POINT FirstIcon() {
    wm::WindowManager& wm = device().wm();
    for (HWND window : wm.WindowsOf(velloran_pid_)) {
      if (wm.Get(window)->class_name != u"Dialog") continue;
      POINT origin = wm.ClientOrigin(window);
      return {(origin.x + 10) * kScale, (origin.y + 28) * kScale};
    }
    ADD_FAILURE() << "no launcher";
    return {0, 0};
  }
  bool MenuOpen() { return device().shell().open_popup() != nullptr; }

  DWORD velloran_pid_ = 0;
};

TEST_F(DesktopControlsTest, TheRightButtonHoldsAtOnceAndEscapeClosesTheMenu) {
  pocketpc::DesktopControls controls(device(), kScale);
  POINT icon = FirstIcon();
  controls.ButtonDown(pocketpc::MouseButton::Right, icon.x, icon.y, 1000);
  EXPECT_TRUE(MenuOpen()) << "the hold's menu, before the button comes up";
  controls.Key(SDLK_DOWN, false);
  controls.Key(SDLK_DOWN, true);  // a repeat
  EXPECT_TRUE(MenuOpen());
  controls.Key(SDLK_ESCAPE, false);
  EXPECT_FALSE(MenuOpen());
  size_t started = device().kernel().start_history().size();
  controls.ButtonUp(pocketpc::MouseButton::Right, 1100);
  EXPECT_FALSE(MenuOpen());
  EXPECT_EQ(device().kernel().start_history().size(), started)
      << "the release is no tap that starts the icon's program";
}

TEST_F(DesktopControlsTest, TheLeftButtonHoldsOnlyAfterHalfASecond) {
  pocketpc::DesktopControls controls(device(), kScale);
  POINT icon = FirstIcon();
  controls.ButtonDown(pocketpc::MouseButton::Left, icon.x, icon.y, 1000);
  controls.Tick(1400);
  EXPECT_FALSE(MenuOpen());
  EXPECT_EQ(controls.HoldDueIn(1400), std::optional<uint64_t>(100));
  controls.Tick(1500);
  EXPECT_TRUE(MenuOpen());
  controls.Key(SDLK_ESCAPE, false);
  controls.ButtonUp(pocketpc::MouseButton::Left, 1600);
  EXPECT_FALSE(MenuOpen());
}

}  // namespace
