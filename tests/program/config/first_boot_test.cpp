// The first start on a fresh image stores the default record and builds the two default panes
// from the Start menu; later starts read that back and rebuild nothing.
#include <cstdio>

#include "program/program_fixture.h"

namespace program_test {
namespace {

struct StoredItem {
  std::u16string title;
  std::u16string path;
};

class FirstBootTest : public ProgramTest {
 protected:
  // Beside the image's own shortcuts: an entry excluded by name, one whose icon cannot
  // resolve, a file of another kind, and folders that only a recursive scan reaches.
  void AddStartMenuExtras() {
    WriteProgram(u"\\Windows\\Start Menu\\icon.exe", {{u"Icon", u"Icon", true}});
    WriteShortcut(u"\\Windows\\Start Menu\\Broken.lnk", u"\"\\Windows\\missing.exe\"");
    ASSERT_TRUE(device().files().WriteFile(u"\\Windows\\Start Menu\\readme.txt", "text"));
    CreateFolder(u"\\Windows\\Start Menu\\Programs\\Tools");
    WriteShortcut(u"\\Windows\\Start Menu\\Programs\\Tools\\Deep.lnk", u"\"\\Windows\\notes.exe\"");
    CreateFolder(u"\\Windows\\Start Menu\\Programs\\Games\\Cards");
    WriteShortcut(u"\\Windows\\Start Menu\\Programs\\Games\\Cards\\Hearts.lnk",
                  u"\"\\Windows\\solitare.exe\"");
  }
  void CreateFolder(const std::u16string& path) {
    ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
  }

  // The items stored for one pane: LT<pane>01, LP<pane>01, ... up to the first missing title.
  std::vector<StoredItem> StoredPane(int pane) {
    std::vector<StoredItem> items;
    for (int n = 1;; n++) {
      char name[16];
      std::snprintf(name, sizeof(name), "LT%d%02d", pane, n);
      std::optional<std::u16string> title = StoredText(kernel::Utf16(name));
      if (!title) return items;
      name[1] = 'P';
      items.push_back({*title, StoredText(kernel::Utf16(name)).value_or(u"<none>")});
    }
  }

  static void ExpectItems(const std::vector<StoredItem>& stored,
                          const std::vector<StoredItem>& expected) {
    ASSERT_EQ(stored.size(), expected.size());
    for (size_t i = 0; i < expected.size(); i++) {
      SCOPED_TRACE(kernel::Utf8(expected[i].title));
      EXPECT_EQ(stored[i].title, expected[i].title);
      EXPECT_EQ(stored[i].path, expected[i].path);
    }
  }
};

const std::u16string kMenu = u"\\Windows\\Start Menu\\";

TEST_F(FirstBootTest, StoresTheDefaultRecordAndFillsTwoPanesFromTheStartMenu) {
  AddStartMenuExtras();
  ASSERT_EQ(AppKey(), nullptr);
  StartVelloran();

  std::optional<Stored> settings = StoredValue(u"Settings");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->type, static_cast<DWORD>(REG_BINARY));
  EXPECT_EQ(settings->data, SettingsRecord().Bytes());

  // Pane 0: the Start-menu folder's own entries, then those of its Programs folder, in listing
  // order; never a subfolder's, the program's own shortcut, "icon", or one without an icon.
  ExpectItems(StoredPane(0), {
                                 {u"Calendar", kMenu + u"Calendar.lnk"},
                                 {u"Contacts", kMenu + u"Contacts.lnk"},
                                 {u"Inbox", kMenu + u"Inbox.lnk"},
                                 {u"Internet Explorer", kMenu + u"Internet Explorer.lnk"},
                                 {u"Tasks", kMenu + u"Tasks.lnk"},
                                 {u"Calculator", kMenu + u"Programs\\Calculator.lnk"},
                                 {u"File Explorer", kMenu + u"Programs\\File Explorer.lnk"},
                                 {u"MSN Messenger", kMenu + u"Programs\\MSN Messenger.lnk"},
                                 {u"Notes", kMenu + u"Programs\\Notes.lnk"},
                                 {u"Pictures", kMenu + u"Programs\\Pictures.lnk"},
                                 {u"Word", kMenu + u"Programs\\Word.lnk"},
                             });
  // Pane 1: everything below Programs\Games, a subfolder's items at the subfolder's place.
  ExpectItems(StoredPane(1), {
                                 {u"Hearts", kMenu + u"Programs\\Games\\Cards\\Hearts.lnk"},
                                 {u"Jawbreaker", kMenu + u"Programs\\Games\\Jawbreaker.lnk"},
                                 {u"Solitaire", kMenu + u"Programs\\Games\\Solitaire.lnk"},
                             });
  for (int pane = 2; pane < 6; pane++) EXPECT_TRUE(StoredPane(pane).empty()) << pane;
}

TEST_F(FirstBootTest, LaterStartReadsTheStoredPanesBackAndRebuildsNothing) {
  DWORD first = StartVelloran();
  PostClose(1);
  ASSERT_FALSE(Running(first));
  std::map<std::u16string, Stored> after_first = StoredValues();
  ASSERT_EQ(StoredPane(0).size(), 11u);

  // An item only the stored list knows, and a shortcut only a new scan would find.
  PlantText(u"LT012", u"Planted");
  PlantText(u"LP012", u"\\Windows\\notes.exe");
  WriteShortcut(kMenu + u"Newcomer.lnk", u"\"\\Windows\\notes.exe\"");
  std::map<std::u16string, Stored> planted = StoredValues();
  ASSERT_EQ(planted.size(), after_first.size() + 2);

  device().SoftReset();
  DWORD second = StartVelloran();
  ASSERT_TRUE(Running(second));
  EXPECT_EQ(StoredValues(), planted);

  PostClose(1);
  ASSERT_FALSE(Running(second));
  EXPECT_EQ(StoredValues(), planted);
  std::vector<StoredItem> pane = StoredPane(0);
  ASSERT_EQ(pane.size(), 12u);
  EXPECT_EQ(pane.back().title, u"Planted");
}

}  // namespace
}  // namespace program_test
