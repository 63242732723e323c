// What a tap on the launcher starts: a cell's program, shortcut or document, and for each entry of
// the gauge strip the control panel on its page; what a hold on a strip entry shows; the cells
// the stylus hits.
#include "program/launcher/launcher_fixture.h"

namespace program_test {
namespace {

class LaunchTest : public LauncherTest {};

TEST_F(LaunchTest, TappedCellStartsWhatItsPathNames) {
  WriteProgram(u"\\Windows\\alpha.exe", {{u"Alpha", u"AlphaClass", true}});
  WriteShortcut(u"\\Windows\\Start Menu\\Alpha Open.lnk", u"\"\\Windows\\alpha.exe\" /open now");
  ASSERT_TRUE(device().files().WriteFile(u"\\My Documents\\page.htm", "<html></html>"));
  struct Case {
    const char* what;
    std::u16string path;
    std::u16string started;
    std::u16string command_line;
  };
  const Case cases[] = {
      {"program", u"\\Windows\\alpha.exe", u"\\Windows\\alpha.exe", u""},
      {"shortcut with arguments", u"\\Windows\\Start Menu\\Alpha Open.lnk", u"\\Windows\\alpha.exe",
       u"/open now"},
      {"document", u"\\My Documents\\page.htm", u"\\Windows\\iexplore.exe",
       u"\\My Documents\\page.htm"},
  };
  std::vector<PlantedItem> pane;
  for (const Case& c : cases) pane.push_back({kernel::Utf16(c.what), c.path});
  StartWithPanes(SettingsRecord{}, {pane});
  for (size_t i = 0; i < std::size(cases); i++) {
    SCOPED_TRACE(cases[i].what);
    BringForward();
    size_t before = StartCount();
    Press(CellPoint(static_cast<int>(i)), false);
    ASSERT_EQ(StartCount(), before + 1);
    EXPECT_EQ(LastStarted(), std::make_pair(cases[i].started, cases[i].command_line));
  }
}

TEST_F(LaunchTest, TapOnAnEmptyCellOrPastTheStripStartsNothing) {
  StartWithPanes(SettingsRecord{}, {{{u"Notes", u"\\Windows\\notes.exe"}}});
  size_t before = StartCount();
  Press(CellPoint(1), false);
  Press(LauncherPoint(239, 10), false);
  Press(LauncherPoint(239, 10), true);
  EXPECT_EQ(StartCount(), before);
  EXPECT_TRUE(PopupMenus().empty());
}

TEST_F(LaunchTest, CellsAreHitAcrossTheRowsOfTheScreen) {
  // (21, 20) is the second cell of the first row, (1, 38) the first of the second.
  std::vector<PlantedItem> pane;
  for (int i = 0; i < 13; i++) pane.push_back({u"Item " + kernel::Utf16(std::to_string(i)), u""});
  StartWithPanes(SettingsRecord{}, {pane});
  const std::pair<POINT, std::u16string> cases[] = {
      {{21, 20}, u"Item 1"}, {{1, 38}, u"Item 12"}, {{0, 20}, u"Item 0"}};
  for (const auto& [point, title] : cases) {
    SCOPED_TRACE(kernel::Utf8(title));
    Press(LauncherPoint(point.x, point.y), true);
    ASSERT_FALSE(LastMenu().empty());
    EXPECT_EQ(LastMenu().front(), title);
    ASSERT_TRUE(device().input().DismissMenu());
    kernel().Settle();
  }
}

TEST_F(LaunchTest, StripEntriesOpenTheirControlPanelPages) {
  StartWithPanes(SettingsRecord{}, {{}});
  const int pages[] = {3, 7, 4, 6, 9, 11, 12, 13};
  for (int entry = 0; entry < 8; entry++) {
    SCOPED_TRACE(entry);
    BringForward();
    size_t before = StartCount();
    Press(StripPoint(entry), false);
    ASSERT_EQ(StartCount(), before + 1);
    EXPECT_EQ(
        LastStarted(),
        std::make_pair(std::u16string(u"\\Windows\\ctlpnl.exe"),
                       u"cplmain.cpl," + kernel::Utf16(std::to_string(pages[entry])) + u",0"));
  }
}

TEST_F(LaunchTest, HeldStripEntryShowsThePageLabelAndOpensItOnlyWhenChosen) {
  StartWithPanes(SettingsRecord{}, {{}});
  size_t before = StartCount();
  Press(StripPoint(4), true);
  ASSERT_TRUE(device().input().DismissMenu());
  kernel().Settle();
  EXPECT_EQ(StartCount(), before);

  Press(StripPoint(0), true);
  ASSERT_EQ(LastMenu().size(), 1u);
  ASSERT_TRUE(Choose(LastMenu().front()));
  EXPECT_EQ(LastStarted(), std::make_pair(std::u16string(u"\\Windows\\ctlpnl.exe"),
                                          std::u16string(u"cplmain.cpl,3,0")));
}

}  // namespace
}  // namespace program_test
