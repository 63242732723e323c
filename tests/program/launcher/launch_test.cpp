// What a tap on the launcher starts: a cell's program, shortcut or document, and for each entry of
// the gauge strip the control panel on its page; what a hold on a strip entry shows; the cells
// the stylus hits.
#include "launcher/launch.h"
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
    std::u16string window;  // in front once it started
  };
  const Case cases[] = {
      {"program", u"\\Windows\\alpha.exe", u"\\Windows\\alpha.exe", u"", u"Alpha"},
      {"shortcut with arguments", u"\\Windows\\Start Menu\\Alpha Open.lnk", u"\\Windows\\alpha.exe",
       u"/open now", u"Alpha"},
      {"document", u"\\My Documents\\page.htm", u"\\Windows\\iexplore.exe",
       u"\\My Documents\\page.htm", u"Internet Explorer"},
      // A record stored without a path opens the control panel's applet 0.
      {"no path", u"", u"\\Windows\\ctlpnl.exe", u"cplmain.cpl,0,0", u"Owner Information"},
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
    EXPECT_EQ(ForegroundTitle(), cases[i].window);
  }
}

// Shortcuts that lead nowhere: one naming itself, a ring of two, one whose program is gone and
// one leading to that one. A tap starts nothing and the device settles (no endless hops).
TEST_F(LaunchTest, TapOnAShortcutThatLeadsNowhereStartsNothing) {
  const std::pair<const char16_t*, const char16_t*> shortcuts[] = {
      {u"\\Temp\\self.lnk", u"\\Temp\\self.lnk"},
      {u"\\Temp\\ring-a.lnk", u"\\Temp\\ring-b.lnk"},
      {u"\\Temp\\ring-b.lnk", u"\\Temp\\ring-a.lnk"},
      {u"\\Temp\\gone.lnk", u"\\Windows\\gone.exe"},
      {u"\\Temp\\to-gone.lnk", u"\\Temp\\gone.lnk"},
  };
  std::vector<PlantedItem> pane;
  for (const auto& [path, target] : shortcuts) {
    WriteShortcut(path, target);
    pane.push_back({path, path});
  }
  StartWithPanes(SettingsRecord{}, {pane});
  for (size_t i = 0; i < std::size(shortcuts); i++) {
    SCOPED_TRACE(kernel::Utf8(shortcuts[i].first));
    BringForward();
    size_t before = StartCount();
    Press(CellPoint(static_cast<int>(i)), false);
    EXPECT_EQ(StartCount(), before);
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

TEST_F(LaunchTest, HeldStripEntryShowsItsPageLabelAndChoosingItOpensThatPage) {
  StartWithPanes(SettingsRecord{}, {{}});
  struct Case {
    int entry;
    std::u16string label;  // "&&" is one ampersand on the menu line
    int page;
    std::u16string window;
  };
  const Case cases[] = {
      {0, u"Battery", 3, u"Power"},  // no page holds "Battery": its fallback, labelled by the word
      {1, u"Screen", 7, u"Screen"},
      {3, u"Backlight", 6, u"Backlight"},
      {4, u"Sounds && Notifications", 9, u"Sounds & Notifications"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    BringForward();
    Press(StripPoint(c.entry), true);
    ASSERT_EQ(LastMenu(), std::vector<std::u16string>{c.label});
    ASSERT_TRUE(Choose(c.label));
    EXPECT_EQ(LastStarted(),
              std::make_pair(std::u16string(u"\\Windows\\ctlpnl.exe"),
                             u"cplmain.cpl," + kernel::Utf16(std::to_string(c.page)) + u",0"));
    EXPECT_EQ(ForegroundTitle(), c.window);
  }
}

// The control panel's pages as the device lists them, given other pages or none.
class LookUpTest : public ProgramUnitTest {
 protected:
  reg::Key& ControlPanelKey() {
    reg::Key* key = nullptr;
    DWORD disposition = 0;
    EXPECT_EQ(device().registry().CreateKey(*device().registry().tree().Root(HKEY_LOCAL_MACHINE),
                                            {u"ControlPanel", u"cplmain"}, &key, &disposition),
              ERROR_SUCCESS);
    return *key;
  }
  void SetPages(const std::vector<std::u16string>& pages) {
    std::vector<uint8_t> bytes;
    for (const std::u16string& page : pages) {
      std::vector<uint8_t> text = TextBytes(page);
      bytes.insert(bytes.end(), text.begin(), text.end());
    }
    bytes.push_back(0);
    bytes.push_back(0);
    ASSERT_EQ(device().registry().SetValue(ControlPanelKey(), u"Pages", REG_MULTI_SZ, bytes),
              ERROR_SUCCESS);
  }
  // Without its page list the control panel answers CPL_INIT with 0.
  void RemovePages() {
    ASSERT_EQ(device().registry().DeleteValue(ControlPanelKey(), u"Pages"), ERROR_SUCCESS);
  }
  static std::pair<int, std::u16string> LookUp(LPCWSTR word, int fallback) {
    ControlPanelPage page = LookUpControlPanelPage(word, fallback);
    return {page.Number, page.Label};
  }
};

TEST_F(LookUpTest, FindsThePagesPositionAndNameInTheListTheDeviceHolds) {
  SetPages({u"Power", u"Memory", u"Sounds & Reminders", u"Screen"});
  EXPECT_EQ(LookUp(u"Memory", 4), std::make_pair(1, std::u16string(u"Memory")));
  // The sounds entry keeps its own label whatever the page is called.
  EXPECT_EQ(LookUp(u"Sounds", 9), std::make_pair(2, std::u16string(u"Sounds && Notifications")));
  // The match is by exact case, and the backlight's word finds nothing here.
  EXPECT_EQ(LookUp(u"screen", 7), std::make_pair(7, std::u16string(u"screen")));
  EXPECT_EQ(LookUp(u"ight", 6), std::make_pair(6, std::u16string(u"Screen Light")));
}

TEST_F(LookUpTest, WithoutAPageListEveryStripEntryKeepsItsFallback) {
  RemovePages();
  const std::pair<LPCWSTR, int> entries[] = {{u"Battery", 3},  {u"Screen", 7}, {u"Memory", 4},
                                             {u"ight", 6},     {u"Sounds", 9}, {u"Menus", 11},
                                             {u"Buttons", 12}, {u"Today", 13}};
  for (const auto& [word, fallback] : entries) {
    SCOPED_TRACE(fallback);
    std::u16string label = fallback == 6 ? u"Screen Light" : std::u16string(word);
    EXPECT_EQ(LookUp(word, fallback), std::make_pair(fallback, label));
  }
}

}  // namespace
}  // namespace program_test
