// The launcher strip: placed above the menu bar with the current pane's height, the battery
// gauge with its text and colour, the control-panel icons, the pane's icons in their grid and
// its title.
#include "program/program_fixture.h"

namespace program_test {
namespace {

constexpr COLORREF kTitleColour = 0x500000;

// COLORREF (0x00BBGGRR) as the screen holds it (0xRRGGBB).
uint32_t ScreenColour(COLORREF colour) {
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

class LauncherPaintTest : public ProgramTest {
 protected:
  void StartWithLines(int lines, int items) {
    SettingsRecord record;
    record.pane_lines[0] = static_cast<int16_t>(lines);
    PlantSettings(record);
    for (int i = 0; i < items; i++) {
      char name[16];
      snprintf(name, sizeof(name), "%02d", (i + 1) % 100);
      PlantText(u"LT0" + kernel::Utf16(name), u"Item " + kernel::Utf16(name));
      PlantText(u"LP0" + kernel::Utf16(name), u"\\Windows\\notes.exe");
    }
    StartVelloran();
    // Brought forward as a tap on its own tray icon does, and painted afresh.
    device().wm().Post(MainWindow(), 3029, 5000, WM_LBUTTONDOWN);
    kernel().Settle();
    Repaint();
  }
  void Repaint() {
    device().gdi().ClearDrawOps();
    device().wm().Post(MainWindow(), WM_PAINT, 0, 0);
    kernel().Settle();
  }
  RECT Rect(HWND window) { return device().wm().Get(window)->rect; }
  std::vector<gdi::DrawOp> Ops(const char* kind) {
    std::vector<gdi::DrawOp> ops;
    for (const gdi::DrawOp& op : DrawOpsOf(LauncherWindow()))
      if (op.op == kind) ops.push_back(op);
    return ops;
  }
};

struct Screen {
  int width, height;
};

class LauncherPlacementTest : public LauncherPaintTest,
                              public ::testing::WithParamInterface<Screen> {
 protected:
  LauncherPlacementTest() {
    screen_width_ = GetParam().width;
    screen_height_ = GetParam().height;
  }
};

TEST_P(LauncherPlacementTest, StripSitsAboveTheMenuBarWithThePanesHeightAndItsTitle) {
  const int width = GetParam().width, height = GetParam().height;
  const int columns = width / 20;
  const int items = columns + 5;  // a full first row and part of a second
  for (int lines = 0; lines <= 10; lines++) {
    SCOPED_TRACE("lines " + std::to_string(lines));
    StartWithLines(lines, items);
    HWND launcher = LauncherWindow();
    ASSERT_NE(launcher, nullptr);
    const int launcher_height = 19 * lines + 21;
    const RECT expected = {0, height - 19 * lines - 47, width, height - 26};
    const RECT placed = Rect(launcher);
    EXPECT_EQ(placed.left, expected.left);
    EXPECT_EQ(placed.top, expected.top);
    EXPECT_EQ(placed.right, expected.right);
    EXPECT_EQ(placed.bottom, expected.bottom);
    EXPECT_EQ(Rect(MainWindow()).bottom, expected.top);

    // The black line along the top and the two under the gauge strip.
    for (int y : {0, 19, 20}) EXPECT_EQ(Pixel(width - 3, expected.top + y), 0u) << y;

    // The pane title only where the pane has lines.
    std::vector<gdi::DrawOp> titles;
    for (const gdi::DrawOp& op : Ops("DrawText"))
      if (op.text == u"Applications") titles.push_back(op);
    EXPECT_EQ(titles.empty(), lines == 0);
    for (const gdi::DrawOp& op : titles) {
      EXPECT_EQ(op.colour, kTitleColour);
      EXPECT_EQ(op.flags, static_cast<UINT>(DT_RIGHT | DT_NOCLIP | DT_NOPREFIX));
      EXPECT_EQ(op.rect.right, width - 2);
      EXPECT_EQ(op.rect.top, launcher_height - 15);
      EXPECT_EQ(op.rect.bottom, launcher_height);
    }

    // Seven control-panel icons, then the pane's icons cell by cell, 20 x 19.
    std::vector<gdi::DrawOp> icons = Ops("DrawIcon");
    ASSERT_EQ(icons.size() % (7 + items), 0u);
    icons.resize(7 + items);
    for (int i = 0; i < 7; i++) {
      EXPECT_EQ(icons[i].rect.left, 108 + 19 * i);
      EXPECT_EQ(icons[i].rect.top, 2);
    }
    for (int i = 0; i < items; i++) {
      SCOPED_TRACE("item " + std::to_string(i));
      EXPECT_EQ(icons[7 + i].rect.left, 2 + 20 * (i % columns));
      EXPECT_EQ(icons[7 + i].rect.top, 22 + 19 * (i / columns));
    }
    PostClose(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, LauncherPlacementTest,
                         ::testing::Values(Screen{240, 320}, Screen{320, 480}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

TEST_F(LauncherPaintTest, BatteryGaugeShowsLevelColourAndText) {
  StartWithLines(2, 0);
  HWND launcher = LauncherWindow();
  ASSERT_NE(launcher, nullptr);
  const int top = Rect(launcher).top;
  struct Case {
    int percent;  // beyond 100: the level is unknown
    bool charging;
    const char16_t* text;
    int bar;  // the bar's width
    COLORREF colour;
  };
  const Case cases[] = {
      {100, false, u"100%", 100, 0xFF9E39},
      {71, false, u"71%", 71, 0xFF9E39},
      {70, false, u"70%", 70, 0x31BA63},
      {41, false, u"41%", 41, 0x31BA63},
      {40, false, u"40%", 40, 0x00AAF7},
      {11, false, u"11%", 11, 0x00AAF7},
      {10, false, u"10%", 10, 0x9C00F7},
      {0, false, u"0%", 0, 0x9C00F7},
      // Charging and nothing else: the device reports the flag alone between its low and
      // high marks; a full or an unknown battery that charges reports more, or no level.
      {50, true, u"Charging", 50, 0x31BA63},
      {100, true, u"100%", 100, 0xFF9E39},
      {255, false, u"Unknown", 0, 0x9C00F7},
      {255, true, u"Charging", 0, 0x9C00F7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.percent) + (c.charging ? " charging" : ""));
    device().hardware().SetBattery(c.percent, c.charging);
    Repaint();
    std::vector<gdi::DrawOp> texts = Ops("DrawText");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().text, c.text);
    EXPECT_EQ(texts.front().rect.left, 3);
    EXPECT_EQ(texts.front().rect.right, 105);
    EXPECT_EQ(texts.front().flags, static_cast<UINT>(DT_CENTER | DT_NOCLIP | DT_NOPREFIX));
    bool bar = false;
    for (const gdi::DrawOp& op : Ops("FillRect")) {
      if (op.rect.left != 3 || op.rect.top != 4 || op.rect.bottom != 16) continue;
      bar = true;
      EXPECT_EQ(op.rect.right, 3 + c.bar);
      EXPECT_EQ(op.colour, c.colour);
    }
    EXPECT_TRUE(bar);
    // On screen, along the bar's last row under the text: its colour at its start, white
    // behind its end inside the frame.
    if (c.bar > 2) {
      EXPECT_EQ(Pixel(4, top + 15), ScreenColour(c.colour));
    }
    if (c.bar < 100) {
      EXPECT_EQ(Pixel(3 + c.bar + 1, top + 15), 0xFFFFFFu);
    }
  }
}

// While Velloran shows, the gauge follows the battery: at the next refresh tick after a change
// the strip alone is painted again; a tick with nothing changed paints nothing.
TEST_F(LauncherPaintTest, GaugeFollowsTheBatteryAtTheNextRefreshTick) {
  device().hardware().SetBattery(100, false);
  StartWithLines(2, 3);
  HWND launcher = LauncherWindow();
  ASSERT_NE(launcher, nullptr);
  const int top = Rect(launcher).top;
  const uint64_t tick = DefaultRefreshSeconds * 1000;
  struct Case {
    int percent;
    bool charging;
    const char16_t* text;
    int bar;
    COLORREF colour;
  };
  const Case cases[] = {{20, false, u"20%", 20, 0x00AAF7},
                        {50, false, u"50%", 50, 0x31BA63},
                        {50, true, u"Charging", 50, 0x31BA63}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.percent) + (c.charging ? " charging" : ""));
    device().hardware().SetBattery(c.percent, c.charging);
    device().gdi().ClearDrawOps();
    Wait(tick);
    std::vector<gdi::DrawOp> texts = Ops("DrawText");
    ASSERT_EQ(texts.size(), 1u) << "the gauge's text only, no pane title";
    EXPECT_EQ(texts.front().text, c.text);
    EXPECT_EQ(Ops("DrawIcon").size(), 7u) << "the strip's icons, none of the pane's";
    EXPECT_TRUE(DrawOpsOf(MainWindow()).empty()) << "the task list is not painted";
    EXPECT_EQ(Pixel(4, top + 15), ScreenColour(c.colour));
    EXPECT_EQ(Pixel(3 + c.bar - 1, top + 15), ScreenColour(c.colour));
    EXPECT_EQ(Pixel(3 + c.bar + 1, top + 15), 0xFFFFFFu);

    device().gdi().ClearDrawOps();
    Wait(tick);
    EXPECT_TRUE(DrawOpsOf(launcher).empty()) << "nothing changed, nothing painted";
  }
}

}  // namespace
}  // namespace program_test
