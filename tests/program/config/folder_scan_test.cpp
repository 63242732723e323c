// Folder scanning: which files become launcher items, under which titles, in which order.
#include "config/folder_scan.h"
#include "launcher/icon_item.h"
#include "program/program_fixture.h"

namespace program_test {
namespace {

// Each test scans into one list_, and Scan empties it first, so Titles() shows only the latest
// scan.
class FolderScanTest : public ProgramUnitTest {
 protected:
  void SetUp() override {
    ProgramUnitTest::SetUp();
    list_ = NewItemList();
  }
  void TearDown() override {
    DeleteItemList(list_);
    ProgramUnitTest::TearDown();
  }

  void Folder(const std::u16string& path) { ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr)); }
  // A shortcut to a program that has an icon.
  void Shortcut(const std::u16string& path) {
    // Every shortcut points at the same target, so whether a shortcut is taken depends on its file
    // name alone.
    ASSERT_TRUE(device().files().WriteFile(path, storage::FormatShortcut(u"\\Windows\\notes.exe")));
  }
  void Program(const std::u16string& path) {
    ASSERT_TRUE(device().files().WriteFile(path, ProgramFile({{u"Window", u"Window", true}})));
  }
  void File(const std::u16string& path) {
    ASSERT_TRUE(device().files().WriteFile(path, "not a program"));
  }

  void Scan(const char16_t* folder, BOOL recursive) {
    ClearItemList(list_);
    ScanFolder(list_, folder, recursive);
  }
  std::vector<std::u16string> Titles() { return TitlesOf(list_); }

  ItemList* list_ = nullptr;
};

TEST_F(FolderScanTest, TakesShortcutsAndProgramsByNameUnderTheirTitles) {
  Folder(u"\\Scan");
  using Write = std::function<void(const std::u16string& path)>;
  Write link = [this](const std::u16string& path) { Shortcut(path); };
  Write exe = [this](const std::u16string& path) { Program(path); };
  Write other = [this](const std::u16string& path) { File(path); };
  struct Case {
    const char16_t* name;
    const Write& write;
  };
  // Titles are file names without their last extension, so "My.Tool.lnk" gives "My.Tool".
  // Extensions match in any case (CALC.EXE, Shortcut.LNK). ".lnk", "b.ex", "applet.cpl", the two
  // text files and Broken.lnk, which is written as plain text, give no item.
  const Case files[] = {
      {u"Notes.lnk", link},    {u"CALC.EXE", exe},     {u"My.Tool.lnk", link},
      {u"a.exe", exe},         {u".lnk", link},        {u"b.ex", exe},
      {u"Velloran.lnk", link}, {u"icon.exe", exe},     {u"Icons.exe", exe},
      {u"applet.cpl", exe},    {u"readme.txt", other}, {u"page.htm", other},
      {u"Shortcut.LNK", link}, {u"Broken.lnk", other},
  };
  for (const Case& file : files) file.write(std::u16string(u"\\Scan\\") + file.name);

  Scan(u"\\Scan", FALSE);
  // In listing order (the device lists names case-insensitively sorted); a shortcut whose
  // target has no icon, the program's own name and "icon" are left out.
  EXPECT_EQ(Titles(), (std::vector<std::u16string>{u"a", u"CALC", u"Icons", u"My.Tool", u"Notes",
                                                   u"Shortcut"}));
  // Index 1 holds CALC because the listing ignores case, so "a" comes before "CALC".
  const IconItem* calc = ItemAt(list_, 1);
  ASSERT_NE(calc, nullptr);
  EXPECT_EQ(std::u16string(calc->Path), u"\\Scan\\CALC.EXE");
  // A program file found by the scan keeps its own path as the item's path, with no window and not
  // the default icon.
  EXPECT_EQ(calc->Window, nullptr);
  EXPECT_FALSE(HasDefaultIcon(calc));

  // Only the exact name is the program's own.
  Folder(u"\\Other");
  Shortcut(u"\\Other\\velloran.lnk");
  Shortcut(u"\\Other\\Velloran Help.lnk");
  Scan(u"\\Other", FALSE);
  // The device sorts whole file names: "Velloran Help.lnk" comes before "velloran.lnk" because a
  // space sorts before a dot.
  EXPECT_EQ(Titles(), (std::vector<std::u16string>{u"Velloran Help", u"velloran"}));
}

TEST_F(FolderScanTest, RecursiveScanPutsASubfolderItemsAtItsPlace) {
  Folder(u"\\Scan");
  Shortcut(u"\\Scan\\A.lnk");
  Folder(u"\\Scan\\B");
  Shortcut(u"\\Scan\\B\\B1.lnk");
  Folder(u"\\Scan\\B\\C");
  Shortcut(u"\\Scan\\B\\C\\C1.lnk");
  Shortcut(u"\\Scan\\B\\D1.lnk");
  Shortcut(u"\\Scan\\D.lnk");

  Scan(u"\\Scan", TRUE);
  // A subfolder's items, nested ones included, stand where the subfolder sorts. B's B1 comes
  // first, then C's C1, then B's D1, all before the top-level D.
  EXPECT_EQ(Titles(), (std::vector<std::u16string>{u"A", u"B1", u"C1", u"D1", u"D"}));
  Scan(u"\\Scan", FALSE);
  EXPECT_EQ(Titles(), (std::vector<std::u16string>{u"A", u"D"}));
  // A folder that does not exist yields an empty list.
  Scan(u"\\Missing", TRUE);
  EXPECT_TRUE(Titles().empty());
}

}  // namespace
}  // namespace program_test
