// The input panel: SipShowIM, or the input-panel button at the right end of every menu bar,
// shows a keyboard above the menu bar whose keys type into the window with the focus; SIPF_OFF,
// the button again and a dialog set up with SHIDIF_SIPDOWN take it away.
#include "device/state_dump.h"
#include "gdi/gdi.h"
#include "shell/input_panel_button.h"
#include "shell_fixture.h"

namespace {

using shelltest::Received;
using shelltest::ShellTest;

class InputPanelTest : public ShellTest {
 protected:
  // Taps the panel's key that types `c`.
  void TapKey(WCHAR c) {
    shell::InputPanel& panel = shell().input_panel();
    for (const shell::InputPanel::Key& key : panel.Keys()) {
      if (key.character != c) continue;
      RECT screen = shell::InputPanel::PanelRect();
      input().Tap(POINT{screen.left + (key.rect.left + key.rect.right) / 2,
                        screen.top + (key.rect.top + key.rect.bottom) / 2});
      kernel().Settle();
      return;
    }
    ADD_FAILURE() << "no key types " << static_cast<int>(c);
  }
  std::string Panel() { return device::StateDump(device())["input_panel"]; }
};

TEST_F(InputPanelTest, ShownAboveTheMenuBarWithItsKeysDrawnAndHiddenAgain) {
  EXPECT_EQ(Panel(), "down");
  ASSERT_TRUE(SipShowIM(SIPF_ON));
  kernel().Settle();
  EXPECT_EQ(Panel(), "up");
  HWND window = shell().input_panel().window();
  ASSERT_TRUE(IsWindowVisible(window));
  RECT rect{};
  GetWindowRect(window, &rect);
  int menu_top = 320 - GetSystemMetrics(SM_CYMENU);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.right, 240);
  EXPECT_EQ(rect.bottom, menu_top);
  EXPECT_EQ(rect.top, menu_top - 80);
  bool letter = false, space = false;
  for (const auto& op : device().gdi().draw_ops()) {
    letter |= op.window == window && op.text == u"q";
    space |= op.window == window && op.text == u"space";
  }
  EXPECT_TRUE(letter && space);
  EXPECT_TRUE(SipShowIM(SIPF_ON));  // shown twice, still one panel
  EXPECT_EQ(shell().input_panel().window(), window);
  ASSERT_TRUE(SipShowIM(SIPF_OFF));
  EXPECT_EQ(Panel(), "down");
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(InputPanelTest, KeysTypeIntoTheFocusWindowWhichKeepsTheFocus) {
  Received received;
  HWND target = StartWindowProcess(&received);
  SetForegroundWindow(target);
  ASSERT_TRUE(SipShowIM(SIPF_ON));
  kernel().Settle();
  for (WCHAR c : std::u16string(u"hi q")) TapKey(c);
  TapKey(VK_BACK);
  TapKey(VK_RETURN);
  std::u16string typed;
  for (const MSG& m : received.Of(WM_CHAR)) typed.push_back(static_cast<char16_t>(m.wParam));
  EXPECT_EQ(typed, u"hi q\b\r");
  EXPECT_TRUE(received.Of(WM_LBUTTONDOWN).empty());  // the panel took the taps
  EXPECT_EQ(GetForegroundWindow(), target);
  // Every key lies inside the panel and no two overlap.
  std::vector<shell::InputPanel::Key> keys = shell().input_panel().Keys();
  RECT panel = shell::InputPanel::PanelRect();
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_GE(keys[i].rect.left, 0);
    EXPECT_LE(keys[i].rect.right, panel.right - panel.left);
    EXPECT_LE(keys[i].rect.bottom, panel.bottom - panel.top);
    for (size_t j = i + 1; j < keys.size(); ++j) {
      const RECT &a = keys[i].rect, &b = keys[j].rect;
      bool overlap = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
      EXPECT_FALSE(overlap) << i << " " << j;
    }
  }
}

// A program with a window and an empty menu bar, on either screen size (the scale is the
// parameter).
class InputPanelButtonTest : public InputPanelTest, public ::testing::WithParamInterface<int> {
 protected:
  InputPanelButtonTest() {
    screen_width_ = 240 * GetParam();
    screen_height_ = 320 * GetParam();
  }
  void SetUp() override {
    InputPanelTest::SetUp();
    target_ = StartWindowProcess(&received_, [this](HWND window) {
      SHMENUBARINFO info{};
      info.cbSize = sizeof(info);
      info.hwndParent = window;
      info.dwFlags = SHCMBF_EMPTYBAR;
      if (SHCreateMenuBar(&info)) bar_ = info.hwndMB;
    });
    ASSERT_NE(bar_, nullptr);
    SetForegroundWindow(target_);
    kernel().Settle();
  }
  // The button on the screen, where the bar draws it.
  RECT Button() {
    RECT r = shell::InputPanelButtonRect(wm().ClientRect(bar_));
    POINT origin = wm().ClientOrigin(bar_);
    OffsetRect(&r, origin.x, origin.y);
    return r;
  }
  void TapButton() {
    RECT r = Button();
    input().Tap(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    kernel().Settle();
  }

  Received received_;
  HWND target_ = nullptr;
  HWND bar_ = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Scales, InputPanelButtonTest, ::testing::Values(1, 2));

TEST_P(InputPanelButtonTest, DrawnAtTheBarsRightEndAndTappedItShowsThenHidesThePanel) {
  RECT button = Button();
  EXPECT_EQ(button.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(button.bottom, GetSystemMetrics(SM_CYSCREEN));
  // The glyph is drawn inside the button.
  device().gdi().ClearDrawOps();
  wm().Invalidate(bar_, true);
  kernel().Settle();
  RECT local = shell::InputPanelButtonRect(wm().ClientRect(bar_));
  int inside = 0;
  for (const auto& op : device().gdi().draw_ops()) {
    RECT r = op.rect;
    if (op.window == bar_ && op.op == "FillRect" && r.left >= local.left && r.right <= local.right)
      ++inside;
  }
  EXPECT_GT(inside, 4);

  TapButton();
  EXPECT_EQ(Panel(), "up");
  EXPECT_EQ(GetForegroundWindow(), target_);  // the tap leaves the program in front
  TapKey(u'k');
  TapButton();
  EXPECT_EQ(Panel(), "down");
  TapButton();
  EXPECT_EQ(Panel(), "up");
  std::vector<MSG> typed = received_.Of(WM_CHAR);
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_EQ(typed[0].wParam, static_cast<WPARAM>(u'k'));
  EXPECT_TRUE(received_.Of(WM_LBUTTONDOWN).empty());  // the program heard of no tap
}

}  // namespace
