// Velloran on a VGA screen (480 x 640) runs scaled: it lays itself out as on a 240 x 320 device
// and the device doubles it, so the title bar, its list, its launcher and its menu bar show at
// one scale, the launcher above the menu bar across the whole width.
#include <vector>

#include "program/app/command_fixture.h"
#include "shell/menu_bar.h"
#include "shell/popup_menu.h"
#include "shell/shell.h"

namespace program_test {
namespace {

// Where Velloran's windows lie on the screen, in its pixels.
struct VelloranLayout {
  RECT main{};
  RECT launcher{};
  RECT menu_bar{};
};

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT Doubled(const RECT& r) {
  return RECT{2 * r.left, 2 * r.top, 2 * r.right, 2 * r.bottom};
}

std::string Text(const RECT& r) {
  return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + "}";
}

class VgaLayoutTest : public CommandTest {
 protected:
  VgaLayoutTest() {
    screen_width_ = 480;
    screen_height_ = 640;
  }

  // A new device with a screen of that size on this image, Velloran started and showing.
  void UseScreen(int width, int height) {
    screen_width_ = width;
    screen_height_ = height;
    BootNewDevice();
    StartAndShow();
  }

  VelloranLayout Layout() {
    VelloranLayout layout;
    layout.main = device().wm().Get(MainWindow())->rect;
    layout.launcher = device().wm().Get(LauncherWindow())->rect;
    layout.menu_bar = device().wm().Get(VelloranMenuBar()->window)->rect;
    return layout;
  }

  // The middle of the launcher's icon cell `index` of its first line, in Velloran's own
  // (logical) coordinates of the launcher's client area.
  static POINT IconCellMiddle(int index) { return POINT{1 + 20 * index + 10, 19 + 9}; }
};

TEST_F(VgaLayoutTest, LaysOutAsTheSmallDeviceDoubled) {
  UseScreen(240, 320);
  VelloranLayout small = Layout();
  UseScreen(480, 640);
  VelloranLayout vga = Layout();
  EXPECT_TRUE(SameRect(vga.main, Doubled(small.main))) << Text(vga.main);
  EXPECT_TRUE(SameRect(vga.launcher, Doubled(small.launcher))) << Text(vga.launcher);
  EXPECT_TRUE(SameRect(vga.menu_bar, Doubled(small.menu_bar))) << Text(vga.menu_bar);
  // The whole width, nothing of the screen left over at its right.
  EXPECT_EQ(vga.main.right, 480);
  EXPECT_EQ(vga.launcher.right, 480);
}

TEST_F(VgaLayoutTest, LauncherLeavesTheMenuBarAndItsButtonsInSight) {
  StartAndShow();
  VelloranLayout layout = Layout();
  EXPECT_LE(layout.launcher.bottom, layout.menu_bar.top) << Text(layout.launcher);
  EXPECT_EQ(layout.menu_bar.bottom, 640);
  // Nothing covers the bar: every button that shows lies wholly in what shows of it.
  shell::MenuBar* bar = VelloranMenuBar();
  std::vector<RECT> buttons = shell::LayoutMenuBar(*bar);
  ASSERT_EQ(buttons.size(), bar->buttons.size());
  RECT bar_rect = layout.menu_bar;
  std::vector<RECT> shows = device().wm().VisibleRegion(bar->window).rects();
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_TRUE(SameRect(shows[0], bar_rect)) << Text(shows[0]);
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (bar->buttons[i].hidden()) continue;
    SCOPED_TRACE(kernel::Utf8(bar->buttons[i].text));
    EXPECT_GE(buttons[i].left, 0);
    EXPECT_LE(buttons[i].right, bar_rect.right - bar_rect.left);
    EXPECT_GT(buttons[i].right, buttons[i].left);
  }
}

// The pane buttons' images show at the size of everything else Velloran draws: doubled on VGA.
TEST_F(VgaLayoutTest, MenuBarImagesShowDoubledWithVelloran) {
  for (auto [width, height] : {std::pair{240, 320}, {480, 640}}) {
    SCOPED_TRACE(width);
    UseScreen(width, height);
    HWND bar = VelloranMenuBar()->window;
    device().gdi().ClearDrawOps();
    device().wm().Invalidate(bar, true);
    kernel().Settle();
    int images = 0;
    for (const gdi::DrawOp& op : DrawOpsOf(bar)) {
      if (op.op != "BitBlt") continue;
      ++images;
      EXPECT_EQ(op.rect.right - op.rect.left, 16 * width / 240) << Text(op.rect);
      EXPECT_EQ(op.rect.bottom - op.rect.top, 16 * width / 240) << Text(op.rect);
    }
    EXPECT_GT(images, 0);
  }
}

// A tap on a launcher icon starts its program at either screen size: the tap reaches Velloran
// at half the screen's pixels on VGA, where its cell lies in its own coordinates.
TEST_F(VgaLayoutTest, TapOnAnIconReachesItsCellAtHalfThePixels) {
  std::vector<std::u16string> started;
  for (auto [width, height] : {std::pair{240, 320}, {480, 640}}) {
    SCOPED_TRACE(width);
    UseScreen(width, height);
    int scale = width / 240;
    POINT origin = device().wm().ClientOrigin(LauncherWindow());
    POINT cell = IconCellMiddle(3);
    size_t before = kernel().start_history().size();
    Press(POINT{origin.x + scale * cell.x + scale - 1, origin.y + scale * cell.y}, false);
    ASSERT_EQ(kernel().start_history().size(), before + 1);
    started.push_back(kernel().start_history().back().path);
  }
  EXPECT_EQ(started[0], started[1]);
}

// A hold on the list opens Velloran's menu where it opens on the small device, doubled: Velloran
// names the menu's point in its own coordinates and the device places it in the screen's pixels.
TEST_F(VgaLayoutTest, HoldMenuOpensWhereTheSmallDeviceOpensItDoubled) {
  std::vector<RECT> menus;
  for (auto [width, height] : {std::pair{240, 320}, {480, 640}}) {
    SCOPED_TRACE(width);
    UseScreen(width, height);
    int scale = width / 240;
    Press(POINT{scale * 60, scale * 80}, true);
    shell::OpenPopup* popup = device().shell().open_popup();
    ASSERT_NE(popup, nullptr);
    menus.push_back(device().wm().Get(popup->window)->rect);
    popup->Dismiss();
    kernel().Settle();
  }
  // Its corner lands exactly; its size follows the text, measured in a font of twice the height.
  RECT doubled = Doubled(menus[0]);
  EXPECT_EQ(menus[1].left, doubled.left) << Text(menus[1]);
  EXPECT_EQ(menus[1].top, doubled.top) << Text(menus[1]);
  EXPECT_NEAR(menus[1].right, doubled.right, 4) << Text(menus[1]);
  EXPECT_NEAR(menus[1].bottom, doubled.bottom, 4) << Text(menus[1]);
}

}  // namespace
}  // namespace program_test
