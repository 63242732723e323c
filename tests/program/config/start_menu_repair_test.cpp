// At start, a pane item whose Start-menu shortcut is gone is pointed at the shortcut of the same
// title found elsewhere in the Start menu; which paths count as inside the Start menu.
#include "config/folder_path.h"
#include "program/launcher/launcher_fixture.h"

namespace program_test {
namespace {

class StartMenuRepairTest : public LauncherTest {
 protected:
  // Moves the image's Start-menu shortcut for Calendar into the Programs folder.
  void MoveCalendarIntoPrograms() {
    std::optional<std::string> bytes = device().files().ReadFile(kOldCalendar);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(device().files().WriteFile(kNewCalendar, *bytes));
    ASSERT_TRUE(DeleteFileW(kOldCalendar));
  }
  std::optional<std::u16string> StoredPath(size_t pane, size_t i) {
    return StoredText(ItemValue(u'P', pane, i));
  }

  static constexpr char16_t kOldCalendar[] = u"\\Windows\\Start Menu\\Calendar.lnk";
  static constexpr char16_t kNewCalendar[] = u"\\Windows\\Start Menu\\Programs\\Calendar.lnk";
};

// Calendar draws a built-in title icon even when its path names nothing, which once kept it from
// being re-pointed.
TEST_F(StartMenuRepairTest, ItemTitledLikeATitleIconIsRepointedAndItsTapStartsTheProgram) {
  MoveCalendarIntoPrograms();
  StartWithPanes(SettingsRecord{}, {{{u"Calendar", kOldCalendar}}});
  Press(CellPoint(0), false);
  EXPECT_EQ(LastStarted().first, u"\\Windows\\calendar.exe");
  EXPECT_EQ(ForegroundTitle(), u"Calendar");

  PostClose(1);
  EXPECT_EQ(StoredPath(0, 0), kNewCalendar);
}

TEST_F(StartMenuRepairTest, ItemIsLeftAsItWasWhenItsPathExistsOrNoShortcutHasItsTitle) {
  // Its shortcut is still there (its icon fails: the target is gone); another Notes is found.
  WriteShortcut(u"\\Windows\\Start Menu\\Programs\\Notes.lnk", u"\"\\Windows\\gone.exe\"");
  WriteShortcut(u"\\Windows\\Start Menu\\Programs\\Games\\Notes.lnk", u"\"\\Windows\\notes.exe\"");
  const std::u16string kept = u"\\Windows\\Start Menu\\Programs\\Notes.lnk";
  // Gone, and no shortcut of the Start menu is titled so (a title differing in case is none).
  const std::u16string orphan = u"\\Windows\\Start Menu\\Old\\calendar.lnk";
  // Gone, but outside the Start menu (its folder's name only begins like it).
  const std::u16string outside = u"\\Windows\\Start Menu2\\Notes.lnk";
  StartWithPanes(SettingsRecord{},
                 {{{u"Notes", kept}, {u"calendar", orphan}, {u"Notes", outside}}});
  PostClose(1);
  EXPECT_EQ(StoredPath(0, 0), kept);
  EXPECT_EQ(StoredPath(0, 1), orphan);
  EXPECT_EQ(StoredPath(0, 2), outside);
}

TEST(FolderPath, ComparesWholeComponentsIgnoringCase) {
  struct Case {
    const char16_t* path;
    const char16_t* folder;
    BOOL inside;
  };
  const Case cases[] = {
      {u"\\Windows\\Start Menu\\X.lnk", u"\\Windows\\Start Menu", TRUE},
      {u"\\Windows\\Start Menu2\\Inbox.lnk", u"\\Windows\\Start Menu", FALSE},
      {u"\\Windows\\Start Menu", u"\\Windows\\Start Menu", TRUE},
      {u"\\WINDOWS\\start menu\\Programs\\Y.lnk", u"\\Windows\\Start Menu", TRUE},
      {u"\\Windows\\Start Menu\\X.lnk", u"\\Windows\\Start Menu\\", TRUE},
      {u"\\Windows\\Start Menu2\\X.lnk", u"\\Windows\\Start Menu\\", FALSE},
      {u"\\Windows\\Start Menu\\", u"\\Windows\\Start Menu", TRUE},
      {u"\\Windows\\Start", u"\\Windows\\Start Menu", FALSE},
      {u"\\Windows\\calc.exe", u"\\Windows\\Start Menu", FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kernel::Utf8(c.path) + " in " + kernel::Utf8(c.folder));
    EXPECT_EQ(IsPathInFolder(c.path, c.folder), c.inside);
  }
}

}  // namespace
}  // namespace program_test
