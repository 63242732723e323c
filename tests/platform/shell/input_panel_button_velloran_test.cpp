// A stylus-only user renames a pane in Velloran's Pane Settings: the menu bar's input-panel
// button raises the panel, its keys type into the title field, which has the focus, and the
// button takes the panel away again.
#include "program/config/settings_dialog_fixture.h"
#include "shell/input_panel_button.h"

namespace {

constexpr int kPaneTitleField = 1037;

class PaneTitleByStylusTest : public program_test::SettingsDialogTest {
 protected:
  static POINT Centre(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void TapAt(POINT screen) {
    device().input().Tap(screen);
    kernel().Settle();
  }
  // The input-panel button of the menu bar that shows, where it is drawn.
  void TapInputPanelButton() {
    shell::MenuBar* bar = device().shell().CurrentMenuBar();
    ASSERT_NE(bar, nullptr);
    RECT r = shell::InputPanelButtonRect(device().wm().ClientRect(bar->window));
    POINT origin = device().wm().ClientOrigin(bar->window);
    OffsetRect(&r, origin.x, origin.y);
    ASSERT_EQ(device().wm().WindowFromPoint(Centre(r)), bar->window) << "the button is covered";
    TapAt(Centre(r));
  }
  void TapPanelKey(WCHAR c) {
    RECT panel = shell::InputPanel::PanelRect();
    for (const shell::InputPanel::Key& key : device().shell().input_panel().Keys()) {
      if (key.character != c) continue;
      TapAt(POINT{panel.left + Centre(key.rect).x, panel.top + Centre(key.rect).y});
      return;
    }
    ADD_FAILURE() << "no key types " << static_cast<int>(c);
  }
};

TEST_F(PaneTitleByStylusTest, PanelFromTheMenuBarTypesIntoTheTitleField) {
  StartVelloran();
  TrayPress(u"Velloran", false);
  OpenViewMenu();
  ASSERT_TRUE(Choose(u"1. Applications"));
  HWND dialog = DialogWith(kPaneTitleField);
  ASSERT_NE(dialog, nullptr);
  ASSERT_FALSE(device().shell().input_panel_shown());

  TapInputPanelButton();
  ASSERT_TRUE(device().shell().input_panel_shown());
  EXPECT_EQ(device().wm().foreground(), dialog);  // the tap leaves the dialog in front
  for (WCHAR c : std::u16string(u"tools")) TapPanelKey(c);
  EXPECT_EQ(TextIn(dialog, kPaneTitleField), u"tools");  // the selected title is replaced

  TapInputPanelButton();
  EXPECT_FALSE(device().shell().input_panel_shown());
  Done(dialog);
  EXPECT_EQ(StoredTitle(0), u"tools");
}

}  // namespace
