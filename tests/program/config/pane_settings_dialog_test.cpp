// The Pane Settings dialog: opened for a pane from the View menu or for a new pane, its height
// and title stored at close (held to what the screen takes), and "Delete Pane".
#include "program/config/settings_dialog_fixture.h"
#include "resources/resource.h"

namespace program_test {
namespace {

// Control identifiers inside the Pane Settings dialog, passed to TextIn, Type, Tap and DialogWith.
constexpr int kLines = 1035;
constexpr int kTitle = 1037;
constexpr int kDeletePane = 1135;

using Texts = std::vector<std::u16string>;

class PaneSettingsTest : public SettingsDialogTest {
 protected:
  // Four panes: lines 4, 2, 5, 1, titles A..D, one stored item each (none for Bravo unless
  // asked).
  void StartWithFourPanes(bool bravo_has_item = true) {
    SettingsRecord record;
    record.pane_count = 4;
    // There are six heights for four panes: slots 5 and 6 hold 3, which is what the dialog shows
    // for a newly added fifth pane.
    record.pane_lines = {4, 2, 5, 1, 3, 3};
    record.titles = {u"Alpha", u"Bravo", u"Charlie", u"Delta"};
    PlantSettings(record);
    for (int pane = 0; pane < 4; pane++) {
      if (pane == 1 && !bravo_has_item) continue;
      // The pane number becomes a single digit, so this naming holds only for panes 0 to 9. Here
      // it builds "LT001" to "LT301".
      std::u16string digit(1, static_cast<char16_t>(u'0' + pane));
      PlantText(u"LT" + digit + u"01", record.titles[pane] + u" item");
      PlantText(u"LP" + digit + u"01", u"\\Windows\\calc.exe");
    }
    StartVelloran();
  }
  HWND OpenFor(const std::u16string& entry) {
    OpenViewMenu();
    EXPECT_TRUE(Choose(entry));
    // The open dialog is found by its lines control; nullptr means none opened.
    return DialogWith(kLines);
  }
  std::optional<std::u16string> StoredItem(int pane) {
    std::u16string name = u"LT" + std::u16string(1, static_cast<char16_t>(u'0' + pane)) + u"01";
    return StoredText(name);
  }
};

TEST_F(PaneSettingsTest, OpensForItsPaneWithItsValues) {
  StartWithFourPanes();
  struct Case {
    const char16_t* entry;
    const char16_t* heading;
    const char16_t* lines;
    const char16_t* title;
  };
  // Charlie is the third pane, with height 5 from pane_lines[2]. The new pane is the fifth, with
  // pane_lines[4] = 3.
  const Case cases[] = {{u"3. Charlie", u"Settings for pane 3", u"5", u"Charlie"},
                        {u"Add New Pane", u"Settings for pane 5", u"3", u"New Pane"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(kernel::Utf8(c.entry));
    HWND dialog = OpenFor(c.entry);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextIn(dialog, IDC_HEADING), c.heading);
    EXPECT_EQ(TextIn(dialog, kLines), c.lines);
    EXPECT_EQ(TextIn(dialog, kTitle), c.title);
    Done(dialog);
    EXPECT_EQ(DialogWith(kLines), nullptr);
  }
  // Index 4 is the fifth pane, the one the second case added.
  EXPECT_EQ(StoredTitle(4), u"New Pane") << "Done keeps the new pane's title";
}

TEST_F(PaneSettingsTest, DoneStoresTheHeightTheScreenTakesAndTheTitleCut) {
  struct Case {
    const char* what;
    bool landscape;
    const char16_t* lines;
    const char16_t* title;
    int stored_lines;
    const char16_t* stored_title;
  };
  // 70000 does not fit in 16 bits; wrapped, it would read 70000 - 65536 = 4464, yet 10 is stored.
  // A 30-character title keeps its first 24.
  const Case cases[] = {
      {"portrait takes 9", false, u"9", u"Tools", 9, u"Tools"},
      {"landscape holds 9 to 6", true, u"9", u"Tools", 6, u"Tools"},
      {"0 is kept", false, u"0", u"", 0, u""},
      {"too large for 16 bits is held, not wrapped", false, u"70000", u"Tools", 10, u"Tools"},
      {"30 characters keep 24", false, u"2", u"abcdefghijklmnopqrstuvwxyz1234", 2,
       u"abcdefghijklmnopqrstuvwx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts Velloran afresh from the same planted record and closes it at the end, so
    // every case begins from the same stored values.
    StartWithFourPanes();
    if (c.landscape) Command(113);
    HWND dialog = OpenFor(u"2. Bravo");
    ASSERT_NE(dialog, nullptr);
    Type(dialog, kLines, c.lines);
    Type(dialog, kTitle, c.title);
    Done(dialog);
    // Index 1 is Bravo, the pane the dialog was opened for.
    EXPECT_EQ(StoredLines(1), c.stored_lines);
    EXPECT_EQ(StoredTitle(1), c.stored_title);
    EXPECT_EQ(StoredLines(0), 4) << "other panes keep theirs";
    if (c.landscape) Command(112);
    PostClose(1);
  }
}

TEST_F(PaneSettingsTest, DeletingTheSecondOfFourMovesTheOthersUp) {
  StartWithFourPanes();
  RECT first_pane = MainRect();
  HWND dialog = OpenFor(u"2. Bravo");
  ASSERT_NE(dialog, nullptr);
  Type(dialog, kTitle, u"typed, then deleted");
  // What was typed before deleting is discarded: no stored title below carries it.
  Tap(dialog, kDeletePane);
  Answer(IDYES);
  EXPECT_EQ(DialogWith(kLines), nullptr);

  EXPECT_EQ(StoredPaneCount(), 3u);
  EXPECT_EQ(StoredCurrentPane(), 0u);
  Texts titles, items;
  std::vector<int> lines;
  for (int pane = 0; pane < 4; pane++) {
    titles.push_back(StoredTitle(pane));
    items.push_back(StoredItem(pane).value_or(u"<none>"));
    lines.push_back(StoredLines(pane));
  }
  // The now unused fourth slot keeps Delta's title and height, but its item was removed when the
  // lists were stored in the new order.
  EXPECT_EQ(titles, (Texts{u"Alpha", u"Charlie", u"Delta", u"Delta"}));
  EXPECT_EQ(items, (Texts{u"Alpha item", u"Charlie item", u"Delta item", u"<none>"}))
      << "stored at once in the new order";
  EXPECT_EQ(lines, (std::vector<int>{4, 5, 1, 1})) << "heights move with their panes";
  Texts view = ViewMenu();
  ASSERT_GE(view.size(), 4u);
  // The View menu lists panes from the last to the first, then a separator.
  EXPECT_EQ(Texts(view.begin(), view.begin() + 4),
            (Texts{u"3. Delta", u"2. Charlie", u"1. Alpha", u"-"}));
  EXPECT_EQ(PaneButtonsShown(), (std::vector<bool>{true, true, true, false, false, false}));
  EXPECT_EQ(PressedPane(), 0);
  // After the deletion the first pane is current, and the window's bottom edge matches the one
  // measured before the dialog opened.
  EXPECT_EQ(MainRect().bottom, first_pane.bottom) << "laid out for the first pane";
}

TEST_F(PaneSettingsTest, WithOnePaneDeleteOnlyClosesAndKeepsWhatWasTyped) {
  SettingsRecord record;
  record.pane_count = 1;
  PlantSettings(record);
  StartVelloran();
  // The default record's only pane is titled "Applications".
  HWND dialog = OpenFor(u"1. Applications");
  ASSERT_NE(dialog, nullptr);
  Type(dialog, kLines, u"2");
  Type(dialog, kTitle, u"Apps");
  // With one pane there is nothing to delete: the tap closes the dialog without a question and
  // stores the typed height and title as Done would.
  Tap(dialog, kDeletePane);
  EXPECT_EQ(DialogWith(kLines), nullptr);
  EXPECT_EQ(StoredPaneCount(), 1u);
  EXPECT_EQ(StoredLines(0), 2);
  EXPECT_EQ(StoredTitle(0), u"Apps");
  EXPECT_EQ(ViewMenu().front(), u"1. Apps");
}

// The dialog opens with the focus in the title: a key pressed at once types there and deletes
// nothing (the default button, "Delete Pane", would have taken it).
TEST_F(PaneSettingsTest, OpensWithTheFocusInTheTitle) {
  StartWithFourPanes();
  HWND dialog = OpenFor(u"2. Bravo");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(device().wm().focus(), Control(dialog, kTitle));
  // The title text starts selected, so the key replaces it instead of reaching the default button.
  device().input().Key(VK_SPACE);
  kernel().Settle();
  EXPECT_FALSE(BoxOpen());
  EXPECT_EQ(DialogWith(kLines), dialog);
  EXPECT_EQ(TextIn(dialog, kTitle), u" ") << "the space replaced the selected title";
  Done(dialog);
  EXPECT_EQ(StoredPaneCount(), 4u);
}

// "Delete Pane" on a pane that holds icons asks first, naming the pane and its icons; "No"
// deletes nothing and leaves the dialog open. An empty pane goes without a question.
TEST_F(PaneSettingsTest, DeletingAPaneWithIconsAsksFirst) {
  struct Case {
    const char* what;
    bool empty;
    int answer;  // 0: no question expected
    uint32_t panes_left;
  };
  // The empty pane first: the later cases plant Bravo's item again.
  const Case cases[] = {{"an empty pane goes at once", true, 0, 3},
                        {"yes deletes", false, IDYES, 3},
                        {"no keeps", false, IDNO, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartWithFourPanes(!c.empty);
    HWND dialog = OpenFor(u"2. Bravo");
    ASSERT_NE(dialog, nullptr);
    // Counting the boxes before the tap shows whether the tap raised a new one.
    size_t boxes = Boxes().size();
    Tap(dialog, kDeletePane);
    if (c.answer) {
      ASSERT_TRUE(BoxOpen());
      ShownBox box = Boxes().back();
      // Bravo holds exactly one planted item, hence "1 icon".
      EXPECT_EQ(box.text, u"Delete the pane \"Bravo\" and its 1 icon?");
      // MB_DEFBUTTON2 makes No the default button, so pressing Enter answers No.
      EXPECT_EQ(box.style, static_cast<uint32_t>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
      Answer(c.answer);
    } else {
      EXPECT_EQ(Boxes().size(), boxes) << "no question";
    }
    // Only a No answer leaves the dialog open; Done then closes it without deleting.
    EXPECT_EQ(DialogWith(kLines) != nullptr, c.answer == IDNO);
    if (c.answer == IDNO) Done(dialog);
    EXPECT_EQ(StoredPaneCount(), c.panes_left);
    // After a deletion, Charlie moves into slot 1.
    EXPECT_EQ(StoredTitle(1), c.panes_left == 4 ? u"Bravo" : u"Charlie");
    PostClose(1);
  }
}

}  // namespace
}  // namespace program_test
