// The editing menu of a held launcher cell: its entries, and what each choice does to the pane on
// the screen and in the registry.
#include <algorithm>
#include <filesystem>

#include "program/launcher/launcher_fixture.h"

namespace program_test {
namespace {

using Texts = std::vector<std::u16string>;

class LauncherEditTest : public LauncherTest {
 protected:
  // A text shown by one of Velloran's windows or their controls.
  bool VelloranShows(const std::u16string& text) {
    // Walks every window of the process that owns the main window, checking each title and the
    // titles of its direct children only.
    for (HWND window : device().wm().WindowsOf(device().wm().Get(MainWindow())->pid)) {
      const wm::Window* w = device().wm().Get(window);
      if (w->title == text) return true;
      for (HWND child : w->children)
        if (device().wm().Get(child)->title == text) return true;
    }
    return false;
  }
  // Drops one value from Velloran's registry key, asserting first that the key holds some values
  // at all.
  void RemoveStored(const std::u16string& name) {
    ASSERT_EQ(AppKey()->values.size() > 0, true);
    AppKey()->values.Remove(name);
  }
};

TEST_F(LauncherEditTest, CellMenuOffersItsEntriesForFilledAndEmptyCellsWithAndWithoutAClipboard) {
  StartWithPanes(SettingsRecord{}, {{{u"Notes", u"\\Windows\\notes.exe"}}});
  const Texts tail = {u"Add New Icon", u"Reset Default Icons", u"Pane Settings"};
  Press(CellPoint(0), true);
  // A filled cell's menu starts with its title and a separator; "-" stands for a separator line.
  EXPECT_EQ(LastMenu(), (Texts{u"Notes", u"-", u"Cut", u"Copy", u"Delete", u"-", u"Add New Icon",
                               u"Reset Default Icons", u"Pane Settings"}));
  ASSERT_TRUE(Choose(u"Copy"));
  Press(CellPoint(0), true);
  // Paste appears only after something was copied, between Delete and the second separator.
  EXPECT_EQ(LastMenu(), (Texts{u"Notes", u"-", u"Cut", u"Copy", u"Delete", u"Paste", u"-",
                               u"Add New Icon", u"Reset Default Icons", u"Pane Settings"}));
  ASSERT_TRUE(device().input().DismissMenu());
  kernel().Settle();
  // Cell 5 is empty: its menu has no title or separators, only Paste and the fixed tail.
  Press(CellPoint(5), true);
  EXPECT_EQ(LastMenu(),
            (Texts{u"Paste", u"Add New Icon", u"Reset Default Icons", u"Pane Settings"}));
  ASSERT_TRUE(device().input().DismissMenu());
  kernel().Settle();

  // Without a clipboard record an empty cell offers only the three fixed entries.
  PostClose(1);
  // After the restart the earlier Copy is not offered, so the clipboard does not outlive
  // Velloran's run.
  BringForward();
  StartVelloran();
  BringForward();
  Press(CellPoint(5), true);
  EXPECT_EQ(LastMenu(), tail);
}

TEST_F(LauncherEditTest, CutInOnePaneAndPasteInAnotherMovesTheItem) {
  SettingsRecord record;
  StartWithPanes(record, {{{u"Notes", u"\\Windows\\notes.exe"}, {u"Word", u"\\Windows\\pword.exe"}},
                          {{u"Calc", u"\\Windows\\calc.exe"}}});
  // Cutting the first item moves Word up: LP001, the first stored path of pane 0, now holds
  // pword.exe, and only one icon is drawn.
  HoldCellAndChoose(0, u"Cut");
  EXPECT_EQ(StoredTitles(0), (Texts{u"Word"}));
  EXPECT_EQ(StoredText(u"LP001"), u"\\Windows\\pword.exe");
  EXPECT_EQ(DrawnIconCount(), 1u);

  device().wm().Post(MainWindow(), WM_COMMAND, 40077, 0);  // the second pane's button
  kernel().Settle();
  // Held on cell 3, past the pane's last item, the pasted item is appended after Calc as the
  // second item of pane 1, stored under LP102.
  HoldCellAndChoose(3, u"Paste");
  EXPECT_EQ(StoredTitles(1), (Texts{u"Calc", u"Notes"}));
  EXPECT_EQ(StoredText(u"LP102"), u"\\Windows\\notes.exe");
  EXPECT_EQ(StoredTitles(0), (Texts{u"Word"}));
  EXPECT_EQ(DrawnIconCount(), 2u);
}

TEST_F(LauncherEditTest, CopyPastePasteGivesIndependentItemsAndKeepsTheClipboard) {
  StartWithPanes(SettingsRecord{}, {{{u"Notes", u"\\Windows\\notes.exe"}}});
  HoldCellAndChoose(0, u"Copy");
  // Each paste on the empty cell 4 appends another copy, and the clipboard keeps its item after
  // pasting.
  HoldCellAndChoose(4, u"Paste");
  HoldCellAndChoose(4, u"Paste");
  EXPECT_EQ(StoredTitles(0), (Texts{u"Notes", u"Notes", u"Notes"}));
  HoldCellAndChoose(1, u"Delete");
  EXPECT_EQ(StoredTitles(0), (Texts{u"Notes", u"Notes"}));
  EXPECT_EQ(StoredText(u"LP002"), u"\\Windows\\notes.exe");
  EXPECT_EQ(DrawnIconCount(), 2u);
  // The copy made by Copy is still there after its pasted copies were pasted and one deleted.
  HoldCellAndChoose(0, u"Delete");
  HoldCellAndChoose(0, u"Delete");
  HoldCellAndChoose(0, u"Paste");
  EXPECT_EQ(StoredTitles(0), (Texts{u"Notes"}));
}

TEST_F(LauncherEditTest, DeleteClosesTheGap) {
  StartWithPanes(
      SettingsRecord{},
      {{{u"A", u"\\Windows\\a.exe"}, {u"B", u"\\Windows\\b.exe"}, {u"C", u"\\Windows\\c.exe"}}});
  HoldCellAndChoose(1, u"Delete");
  EXPECT_EQ(StoredTitles(0), (Texts{u"A", u"C"}));
  // Positions close up after the delete: C moves from LP003 to LP002 and the old LP003 value is
  // removed rather than left behind.
  EXPECT_EQ(StoredText(u"LP002"), u"\\Windows\\c.exe");
  EXPECT_FALSE(StoredValue(u"LP003"));
  Press(CellPoint(1), true);
  EXPECT_EQ(LastMenu().front(), u"C");
}

TEST_F(LauncherEditTest, ChoosingNothingStillSavesThePane) {
  StartWithPanes(SettingsRecord{}, {{{u"Notes", u"\\Windows\\notes.exe"}}});
  // LT001 is removed from the registry before the hold; the pane is written back even when the
  // menu is dismissed, restoring the title.
  RemoveStored(u"LT001");
  Press(CellPoint(0), true);
  ASSERT_TRUE(device().input().DismissMenu());
  kernel().Settle();
  EXPECT_EQ(StoredTitles(0), (Texts{u"Notes"}));
}

TEST_F(LauncherEditTest, ResetDefaultIconsRefillsThePaneByItsTitle) {
  WriteProgram(u"\\Windows\\alpha.exe", {{u"Alpha", u"AlphaClass", true}});
  const std::u16string start = u"\\Windows\\Start Menu";
  // Directories are created on the host file system under the device root so the shortcuts can be
  // written at each depth.
  std::filesystem::create_directories(device().files().root() / "Windows" / "Start Menu" /
                                      "Programs" / "Games" / "Deep");
  WriteShortcut(start + u"\\Top.lnk", u"\\Windows\\alpha.exe");
  WriteShortcut(start + u"\\Programs\\Prog.lnk", u"\\Windows\\alpha.exe");
  WriteShortcut(start + u"\\Programs\\Games\\Game.lnk", u"\\Windows\\alpha.exe");
  WriteShortcut(start + u"\\Programs\\Games\\Deep\\DeepGame.lnk", u"\\Windows\\alpha.exe");
  struct Case {
    std::u16string title;
    Texts found, not_found;
  };
  // The pane title picks the Start Menu folders searched: Applications takes the top and Programs
  // levels only, Games the Games folder with its subfolders, and Tools every level.
  const Case cases[] = {
      {u"Applications", {u"Top", u"Prog"}, {u"Game", u"DeepGame"}},
      {u"Games", {u"Game", u"DeepGame"}, {u"Top", u"Prog"}},
      {u"Tools", {u"Top", u"Prog", u"Game", u"DeepGame"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kernel::Utf8(c.title));
    SettingsRecord record;
    record.titles[0] = c.title;
    StartWithPanes(record, {{{u"Old", u"\\Windows\\notes.exe"}}});
    HoldCellAndChoose(0, u"Reset Default Icons");
    Texts stored = StoredTitles(0);
    for (const auto& title : c.found)
      EXPECT_NE(std::ranges::count(stored, title), 0) << kernel::Utf8(title);
    for (const auto& title : c.not_found)
      EXPECT_EQ(std::ranges::count(stored, title), 0) << kernel::Utf8(title);
    EXPECT_EQ(std::ranges::count(stored, u"Old"), 0);
    EXPECT_EQ(DrawnIconCount(), stored.size());
    // Closes Velloran so the next case starts afresh with its own record and pane.
    PostClose(1);
  }
}

// current_pane is zero-based, so index 2 opens the dialog headed for pane 3, and the pane's items
// are left as stored.
TEST_F(LauncherEditTest, PaneSettingsOnTheThirdPaneOpensThatPanesDialog) {
  SettingsRecord record;
  record.pane_count = 3;
  record.current_pane = 2;
  record.titles[2] = u"Tools";
  StartWithPanes(record, {{}, {}, {{u"Notes", u"\\Windows\\notes.exe"}}});
  HoldCellAndChoose(0, u"Pane Settings");
  EXPECT_TRUE(VelloranShows(u"Settings for pane 3"));
  EXPECT_EQ(StoredTitles(2), (Texts{u"Notes"}));
}

}  // namespace
}  // namespace program_test
