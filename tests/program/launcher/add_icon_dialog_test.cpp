// The Add Icon dialog on a running Velloran: the listing of a folder (folders first, then the
// files of the filter, with their icons), the folder and filter menus, taps on entries, adding to
// the current pane, closing, and what the next opening shows.
#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "launcher/file_list.h"
#include "program/config/settings_dialog_fixture.h"

namespace program_test {
namespace {

// Control ids of the Add Icon dialog: the list view, the file and title fields, the Add button and
// the two menu buttons.
constexpr int kList = 1136;
constexpr int kFile = 1137;
constexpr int kTitle = 1138;
constexpr int kAdd = 1141;
constexpr int kFolderButton = 1142;
constexpr int kFilterButton = 1143;

using Texts = std::vector<std::u16string>;

// The expected first listing of the Programs folder: its one folder, then the shortcuts in unit
// order.
const Texts kProgramsListing = {
    u"Games",     u"Calculator.lnk", u"File Explorer.lnk", u"MSN Messenger.lnk",
    u"Notes.lnk", u"Pictures.lnk",   u"Velloran.lnk",      u"Word.lnk"};

class AddIconTest : public SettingsDialogTest {
 protected:
  // Pane 1 current, holding one item.
  void StartOnSecondPane() {
    // Pane 1 is made current and given one item. Adding must then write position 102 after the
    // planted 101 and leave pane 0 empty.
    SettingsRecord record;
    record.current_pane = 1;
    PlantSettings(record);
    PlantText(u"LT101", u"Solitaire");
    PlantText(u"LP101", u"\\Windows\\Start Menu\\Programs\\Games\\Solitaire.lnk");
    StartVelloran();
  }
  bool MakeFolder(const std::u16string& path) { return CreateDirectoryW(path.c_str(), nullptr); }
  // As a person opens it: Velloran brought forward, its first launcher cell held, "Add New
  // Icon" chosen.
  HWND Open() {
    // Velloran's main window is brought forward before the press so that the press reaches its
    // launcher rather than another program.
    device().wm().Post(MainWindow(), 3029, 5000, WM_LBUTTONDOWN);
    kernel().Settle();
    POINT origin = device().wm().ClientOrigin(LauncherWindow());
    // A held press (true) at 10,28 from the launcher's client origin opens the cell's popup menu
    // that Choose picks from.
    Press({origin.x + 10, origin.y + 28}, true);
    EXPECT_TRUE(Choose(u"Add New Icon"));
    return Dialog();
  }
  // The Add Icon dialog is the open window that holds the list control; it is null once the dialog
  // has closed.
  HWND Dialog() { return DialogWith(kList); }
  HWND List() { return Control(Dialog(), kList); }
  LRESULT ToList(UINT message, WPARAM wparam, const void* lparam) {
    return device().wm().Send(List(), message, wparam, reinterpret_cast<LPARAM>(lparam));
  }

  Texts Entries() {
    Texts texts;
    // Reads the count first, then each item's text into a zeroed MAX_PATH buffer, so an item
    // without text yields an empty string.
    int count = static_cast<int>(ToList(LVM_GETITEMCOUNT, 0, nullptr));
    for (int i = 0; i < count; i++) {
      WCHAR text[MAX_PATH] = {};
      LVITEMW item{};
      item.pszText = text;
      item.cchTextMax = MAX_PATH;
      ToList(LVM_GETITEMTEXTW, static_cast<WPARAM>(i), &item);
      texts.push_back(text);
    }
    return texts;
  }
  int ImageOf(int index) {
    // The mask asks only for the image index. item.iImage stays 0 if the list fills nothing, which
    // is the folder-icon value.
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = index;
    ToList(LVM_GETITEMW, 0, &item);
    return item.iImage;
  }
  LPARAM DataOf(int index) {
    // The mask asks only for the item data, which the sort test checks stays within 32 bits.
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    ToList(LVM_GETITEMW, 0, &item);
    return item.lParam;
  }
  // Returns the first matching entry, or -1 so callers can assert on presence.
  int IndexOf(const std::u16string& entry) {
    Texts texts = Entries();
    auto found = std::find(texts.begin(), texts.end(), entry);
    return found == texts.end() ? -1 : static_cast<int>(found - texts.begin());
  }
  void TapEntry(const std::u16string& entry) {
    int index = IndexOf(entry);
    ASSERT_GE(index, 0) << kernel::Utf8(entry);
    RECT item{};
    // LVM_GETITEMRECT reads the rectangle kind from left on input, so LVIR_BOUNDS must be set
    // before the call.
    item.left = LVIR_BOUNDS;
    ASSERT_TRUE(ToList(LVM_GETITEMRECT, static_cast<WPARAM>(index), &item));
    const RECT& list = device().wm().Get(List())->rect;
    // The press lands at the centre of the item rectangle, offset by the list window's left and
    // top.
    Press({list.left + (item.left + item.right) / 2, list.top + (item.top + item.bottom) / 2},
          false);
  }
  // Taps a menu button; its popup menu stays open for Choose or Dismiss.
  void OpenMenu(int button) { Tap(Dialog(), button); }
  // Fails the test when no popup menu is open to dismiss, and settles so that any relisting would
  // already have happened.
  void Dismiss() {
    ASSERT_TRUE(device().input().DismissMenu());
    kernel().Settle();
  }
  // The last popup menu: its texts, and the texts that carry a mark.
  Texts LastMenu() { return PopupMenus().back(); }
  // Reads the shell's dump of popup menus and keeps the texts of the last menu's items flagged
  // "checked".
  Texts MarkedInLastMenu() {
    Texts marked;
    const auto popups = device().shell().DumpPopupMenus();
    for (const auto& item : popups.back()["items"])
      if (item["checked"].get<bool>())
        marked.push_back(kernel::Utf16(item["text"].get<std::string>()));
    return marked;
  }
  // The label a menu button shows: the last text drawn on it.
  std::u16string LabelOf(int button) {
    // Measuring calls (DT_CALCRECT) draw nothing and are skipped. Ops accumulate, so the last real
    // DrawText is what the button shows now.
    std::u16string label;
    for (const gdi::DrawOp& op : DrawOpsOf(Control(Dialog(), button)))
      if (op.op == "DrawText" && !(op.flags & DT_CALCRECT)) label = op.text;
    return label;
  }
  // Typing both fields before tapping Add means the result does not depend on any earlier tap on a
  // list entry.
  void Add(const std::u16string& file, const std::u16string& title) {
    Type(Dialog(), kFile, file);
    Type(Dialog(), kTitle, title);
    Tap(Dialog(), kAdd);
  }
};

TEST_F(AddIconTest, FirstOpeningListsProgramsFoldersThenShortcutsWithIcons) {
  StartOnSecondPane();
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(Entries(), kProgramsListing);
  EXPECT_EQ(LabelOf(kFolderButton), u"Programs");
  EXPECT_EQ(LabelOf(kFilterButton), u"*.Lnk");
  // Index 0 is Games, a folder, and image 0 is the folder icon.
  EXPECT_EQ(ImageOf(0), 0) << "a folder shows the folder icon";
  // Velloran's shortcut too: its program file's icon comes from Velloran's own resources.
  std::set<int> own_images;
  // Starts at 1 to skip the folder. The set holds one image per shortcut only if every shortcut
  // got an icon of its own.
  for (int i = 1; i < static_cast<int>(kProgramsListing.size()); i++) own_images.insert(ImageOf(i));
  EXPECT_EQ(own_images.size(), kProgramsListing.size() - 1) << "each shortcut its own icon";
  EXPECT_EQ(own_images.count(0), 0u);
}

// Image 1 is the first icon the listing appended, here Calculator's, which follows Broken.lnk.
TEST_F(AddIconTest, FileWithoutAShellIconTakesImageOne) {
  // Broken.lnk sorts before Calculator.lnk (0x72 after "B" beats "C"), so it is listed first among
  // the files at index 1.
  WriteShortcut(u"\\Windows\\Start Menu\\Programs\\Broken.lnk", u"\\Windows\\missing.exe");
  StartOnSecondPane();
  ASSERT_NE(Open(), nullptr);
  ASSERT_EQ(IndexOf(u"Broken.lnk"), 1);
  EXPECT_EQ(ImageOf(1), 1);
  // Calculator's icon, the first one appended, is image 1, so Broken.lnk shares Calculator's image
  // rather than having its own.
  EXPECT_EQ(ImageOf(IndexOf(u"Calculator.lnk")), 1);
}

// Shortcuts naming themselves or each other are listed like any file without an icon.
TEST_F(AddIconTest, ShortcutsThatLeadNowhereAreListedWithoutAnIcon) {
  const std::u16string programs = u"\\Windows\\Start Menu\\Programs\\";
  // A shortcut that targets itself, followed by two that target each other.
  WriteShortcut(programs + u"Aself.lnk", programs + u"Aself.lnk");
  WriteShortcut(programs + u"Aring.lnk", programs + u"Bring.lnk");
  WriteShortcut(programs + u"Bring.lnk", programs + u"Aring.lnk");
  StartOnSecondPane();
  ASSERT_NE(Open(), nullptr);
  for (const char16_t* name : {u"Aself.lnk", u"Aring.lnk", u"Bring.lnk"}) {
    SCOPED_TRACE(kernel::Utf8(name));
    int index = IndexOf(name);
    ASSERT_GE(index, 0);
    EXPECT_EQ(ImageOf(index), 1) << "the first icon the listing appended: no icon of its own";
  }
}

// A menu button paints a device icon, its label and an arrow; the arrow is placed from the
// measured label.
TEST_F(AddIconTest, MenuButtonsDrawFrameIconLabelAndArrowBehindTheText) {
  StartOnSecondPane();
  ASSERT_NE(Open(), nullptr);
  HWND folder = Control(Dialog(), kFolderButton);
  // Ops are cleared and the button invalidated and settled so the read sees one complete fresh
  // paint.
  device().gdi().ClearDrawOps();
  InvalidateRect(folder, nullptr, TRUE);
  kernel().Settle();
  RECT text{}, arrow{};
  int icons = 0;
  for (const gdi::DrawOp& op : DrawOpsOf(folder)) {
    if (op.op == "DrawText" && !(op.flags & DT_CALCRECT)) text = op.rect;
    // The last DrawIcon is taken as the arrow; the count also includes the device icon drawn
    // before it.
    if (op.op == "DrawIcon") arrow = op.rect, icons++;
  }
  EXPECT_GE(icons, 2) << "the device icon and the arrow";
  EXPECT_EQ(text.left, 17) << "the label starts past the device icon";
  EXPECT_EQ(arrow.left, text.right - 2) << "the arrow follows the text";
}

TEST_F(AddIconTest, FolderMenuClimbsToStartMenuAndToTheRoot) {
  StartOnSecondPane();
  ASSERT_NE(Open(), nullptr);
  OpenMenu(kFolderButton);
  EXPECT_EQ(LabelOf(kFolderButton), u"Show") << "while the menu is open";
  // The menu lists the current folder's ancestors from the root down, each indented by one more
  // space, with the current folder marked.
  EXPECT_EQ(LastMenu(), (Texts{u"My Device", u" Windows", u"  Start Menu", u"   Programs"}));
  EXPECT_EQ(MarkedInLastMenu(), Texts{u"   Programs"});
  ASSERT_TRUE(Choose(u"  Start Menu"));
  EXPECT_EQ(LabelOf(kFolderButton), u"Start Menu");
  // Start Menu's listing: its Programs folder first, then its shortcuts.
  EXPECT_EQ(Entries(), (Texts{u"Programs", u"Calendar.lnk", u"Contacts.lnk", u"Inbox.lnk",
                              u"Internet Explorer.lnk", u"Tasks.lnk"}));

  OpenMenu(kFolderButton);
  EXPECT_EQ(MarkedInLastMenu(), Texts{u"  Start Menu"});
  ASSERT_TRUE(Choose(u"My Device"));
  EXPECT_EQ(LabelOf(kFolderButton), u"My Device");
  Texts root = Entries();
  EXPECT_NE(std::find(root.begin(), root.end(), u"Windows"), root.end());
  EXPECT_NE(std::find(root.begin(), root.end(), u"My Documents"), root.end());

  OpenMenu(kFolderButton);
  // At the root the menu holds only My Device, marked as current.
  EXPECT_EQ(LastMenu(), Texts{u"My Device"});
  EXPECT_EQ(MarkedInLastMenu(), Texts{u"My Device"});
  Dismiss();
  EXPECT_EQ(LabelOf(kFolderButton), u"My Device") << "dismissed at the root";
  // Tapping a folder entry enters it, like choosing it from the menu.
  TapEntry(u"Windows");
  EXPECT_EQ(LabelOf(kFolderButton), u"Windows");
  EXPECT_NE(IndexOf(u"Start Menu"), -1);
}

TEST_F(AddIconTest, FilterMenuChangesTheListingAndDismissingItChangesNothing) {
  StartOnSecondPane();
  ASSERT_NE(Open(), nullptr);
  // Written after the dialog listed Programs, so Tool.exe shows up only if choosing a filter lists
  // the folder again.
  WriteProgram(u"\\Windows\\Start Menu\\Programs\\Tool.exe", {});
  OpenMenu(kFilterButton);
  EXPECT_EQ(LabelOf(kFilterButton), u"Show");
  // The label reads "Show" while the menu is open and shows the chosen pattern afterwards.
  EXPECT_EQ(LastMenu(), (Texts{u"Executables (*.Exe)", u"Shortcuts (*.Lnk)", u"All Files (*.*)"}));
  ASSERT_TRUE(Choose(u"Executables (*.Exe)"));
  EXPECT_EQ(LabelOf(kFilterButton), u"*.Exe");
  // Games stays because folders are listed under every filter.
  EXPECT_EQ(Entries(), (Texts{u"Games", u"Tool.exe"}));

  // A listing changed behind the dialog's back shows whether dismissing lists again.
  WriteProgram(u"\\Windows\\Start Menu\\Programs\\Another.exe", {});
  OpenMenu(kFilterButton);
  Dismiss();
  EXPECT_EQ(LabelOf(kFilterButton), u"*.Exe");
  EXPECT_EQ(Entries(), (Texts{u"Games", u"Tool.exe"})) << "not listed again";

  OpenMenu(kFilterButton);
  ASSERT_TRUE(Choose(u"All Files (*.*)"));
  EXPECT_EQ(LabelOf(kFilterButton), u"*.*");
  // The eight Programs entries plus Tool.exe and Another.exe, which *.* now lists.
  EXPECT_EQ(Entries().size(), kProgramsListing.size() + 2);
}

TEST_F(AddIconTest, TappingAFileFillsFileAndTitleAndAFolderEntersAndClears) {
  StartOnSecondPane();
  ASSERT_NE(Open(), nullptr);
  TapEntry(u"Notes.lnk");
  EXPECT_EQ(TextIn(Dialog(), kFile), u"Notes.lnk");
  // The title is the file name without its .lnk extension.
  EXPECT_EQ(TextIn(Dialog(), kTitle), u"Notes");
  TapEntry(u"Games");
  // Entering a folder empties both fields, so a file picked before cannot be added from the wrong
  // folder.
  EXPECT_EQ(TextIn(Dialog(), kFile), u"");
  EXPECT_EQ(TextIn(Dialog(), kTitle), u"");
  EXPECT_EQ(LabelOf(kFolderButton), u"Games");
  EXPECT_EQ(Entries(), (Texts{u"Jawbreaker.lnk", u"Solitaire.lnk"}));
}

TEST_F(AddIconTest, AddAppendsToTheCurrentPaneAndSavesIt) {
  StartOnSecondPane();
  ASSERT_NE(Open(), nullptr);
  TapEntry(u"Notes.lnk");
  Tap(Dialog(), kAdd);
  EXPECT_EQ(Dialog(), nullptr) << "Add closes the dialog";
  EXPECT_EQ(StoredText(u"LT101"), u"Solitaire");
  // The new item follows the planted one in pane 1, and its path is the current folder joined with
  // the file field.
  EXPECT_EQ(StoredText(u"LT102"), u"Notes");
  EXPECT_EQ(StoredText(u"LP102"), u"\\Windows\\Start Menu\\Programs\\Notes.lnk");
  EXPECT_EQ(StoredText(u"LT001"), std::nullopt) << "the other pane is untouched";
}

TEST_F(AddIconTest, ShortNamesAddNothingButStillSaveAndClose) {
  const char16_t* names[] = {u"", u"a", u"abc"};
  StartOnSecondPane();
  for (const char16_t* name : names) {
    SCOPED_TRACE(kernel::Utf8(name));
    // A stale second position goes only if the pane was saved.
    PlantText(u"LT102", u"Stale");
    ASSERT_NE(Open(), nullptr);
    Add(name, u"Title");
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(StoredText(u"LT102"), std::nullopt);
  }
  ASSERT_NE(Open(), nullptr);
  // abcd is not in Programs, yet it is still added. The file field is only joined to the current
  // folder, not checked.
  Add(u"abcd", u"");
  EXPECT_EQ(StoredText(u"LT102"), u"") << "four characters add, an empty title stays empty";
  EXPECT_EQ(StoredText(u"LP102"), u"\\Windows\\Start Menu\\Programs\\abcd");
}

TEST_F(AddIconTest, SwitchingToAnotherProgramClosesWithoutAdding) {
  StartOnSecondPane();
  ASSERT_NE(Open(), nullptr);
  TapEntry(u"Notes.lnk");
  // Starting another program takes the foreground; the dialog closes and nothing is stored.
  Launch(u"\\Windows\\calc.exe");
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(StoredText(u"LT102"), std::nullopt);
  // The input panel is also left hidden when the dialog goes.
  EXPECT_FALSE(device().shell().input_panel_shown());
}

TEST_F(AddIconTest, ReopeningShowsTheLastFolderAndFilter) {
  StartOnSecondPane();
  ASSERT_NE(Open(), nullptr);
  TapEntry(u"Games");
  OpenMenu(kFilterButton);
  ASSERT_TRUE(Choose(u"All Files (*.*)"));
  // Done closes without adding, yet the folder and filter it leaves are what the next Open shows.
  Done(Dialog());
  ASSERT_EQ(Dialog(), nullptr);
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(LabelOf(kFolderButton), u"Games");
  EXPECT_EQ(LabelOf(kFilterButton), u"*.*");
  // Games holds only .lnk files, so *.* lists the same two entries as *.Lnk did.
  EXPECT_EQ(Entries(), (Texts{u"Jawbreaker.lnk", u"Solitaire.lnk"}));
}

TEST_F(AddIconTest, HelpOpensTheMainTopicAndTheHelpWindowClosesTheDialog) {
  StartOnSecondPane();
  ASSERT_NE(Open(), nullptr);
  // WM_HELP starts peghelp.exe on the main topic. The help window takes the foreground, which
  // closes the dialog as switching programs does.
  device().wm().Post(Dialog(), WM_HELP, 0, 0);
  kernel().Settle();
  const std::vector<kernel::StartRecord>& started = kernel().start_history();
  ASSERT_FALSE(started.empty());
  EXPECT_EQ(started.back().path, u"\\Windows\\peghelp.exe");
  EXPECT_EQ(started.back().command_line, u"file:Velloran.htm#Main_Contents");
  EXPECT_EQ(Dialog(), nullptr) << "the help window became active";
  EXPECT_EQ(StoredText(u"LT102"), std::nullopt);
}

// Folders first, then each group in unsigned order of the first three UTF-16 units of the names,
// case and all (units past the end of a name count as 0): letters above 0x7F and above 0xFF,
// a surrogate pair before U+FF21. Names equal in their first three units keep the order the
// folder lists them in, which disregards case. Each entry's item data fits the 32 bits an LPARAM
// has on a device.
TEST_F(AddIconTest, ListingSortsFoldersFirstThenByFirstThreeUnitsUnsigned) {
  struct Case {
    const char16_t* folder;
    Texts folders;
    Texts files;
    Texts listing;
  };
  // In Sorted, Abc.lnk (0x41 0x62) comes before AȀ.lnk (0x41 0x200), since 0x62 < 0x200. Ą (0x104)
  // follows Zoo (0x5A) among the folders.
  const Case cases[] = {
      {u"Sorted",
       {u"Zoo", u"\u0104b", u"Apps"},
       {u"\u00e9cole.lnk", u"Bz.lnk", u"A\u0200.lnk", u"\u4e2d\u6587.lnk", u"Abc.lnk",
        u"\uff21.lnk"},
       {u"Apps", u"Zoo", u"\u0104b", u"Abc.lnk", u"A\u0200.lnk", u"Bz.lnk", u"\u00e9cole.lnk",
        u"\u4e2d\u6587.lnk", u"\uff21.lnk"}},
      {u"Letters",
       {u"\u00dcber", u"\u00c4rger", u"\u00fcbel", u"\u042f\u0431\u043b\u043e\u043a\u043e",
        u"\u0410\u0440\u0431\u0443\u0437"},
       {u"Zebra.lnk", u"\u00e4rger.lnk", u"\u00c4rmel.lnk", u"apfel.lnk", u"Birne.lnk",
        u"\u03a9mega.lnk", u"\u65e5\u672c.lnk", u"\u4e2d\u6587.lnk", u"\U0001F600.lnk",
        u"\uff21.lnk"},
       {u"\u00c4rger", u"\u00dcber", u"\u00fcbel", u"\u0410\u0440\u0431\u0443\u0437",
        u"\u042f\u0431\u043b\u043e\u043a\u043e", u"Birne.lnk", u"Zebra.lnk", u"apfel.lnk",
        u"\u00c4rmel.lnk", u"\u00e4rger.lnk", u"\u03a9mega.lnk", u"\u4e2d\u6587.lnk",
        u"\u65e5\u672c.lnk", u"\U0001F600.lnk", u"\uff21.lnk"}},
      {u"Ties",
       {u"AbcC", u"Abc", u"Abcb", u"ABD", u"A", u"Ab"},
       {u"Report B.lnk", u"Rep.lnk", u"REPLY.lnk", u"Report a.lnk", u"!.lnk", u"\u03a9meB.lnk",
        u"\u03a9mea.lnk"},
       {u"A", u"ABD", u"Ab", u"Abc", u"Abcb", u"AbcC", u"!.lnk", u"REPLY.lnk", u"Rep.lnk",
        u"Report a.lnk", u"Report B.lnk", u"\u03a9mea.lnk", u"\u03a9meB.lnk"}},
  };
  // Every case folder is made before Velloran starts; each is reached from My Device.
  for (const Case& c : cases) {
    const std::u16string folder = std::u16string(u"\\") + c.folder;
    ASSERT_TRUE(MakeFolder(folder));
    for (const std::u16string& name : c.folders) ASSERT_TRUE(MakeFolder(folder + u"\\" + name));
    for (const std::u16string& name : c.files)
      WriteShortcut(folder + u"\\" + name, u"\\Windows\\calc.exe");
  }
  StartOnSecondPane();
  ASSERT_NE(Open(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(kernel::Utf8(c.folder));
    OpenMenu(kFolderButton);
    ASSERT_TRUE(Choose(u"My Device"));
    TapEntry(c.folder);
    EXPECT_EQ(Entries(), c.listing);
    for (int i = 0; i < static_cast<int>(c.listing.size()); i++)
      EXPECT_LE(static_cast<ULONG_PTR>(DataOf(i)), 0xFFFFFFFFu) << "item " << i;
  }
}

// A folder 300 units deep: entering it is refused where its path would not fit, a typed name
// is cut to the 259 units a path holds, and nothing is written past a buffer.
TEST_F(AddIconTest, PathsLongerThanAPathHoldsAreCutNotOverrun) {
  // Each level adds one backslash and 49 units, 50 in all, so six levels make 300 units.
  const std::u16string part(49, u'd');
  std::u16string deep;
  std::filesystem::path host = image() / "root";
  for (int level = 0; level < 6; level++) {
    deep += u"\\" + part;
    host /= kernel::Utf8(part);
    // The device makes no path of MAX_PATH units or more: the last level is made on the host.
    ASSERT_TRUE(level < 5 ? MakeFolder(deep) : std::filesystem::create_directory(host));
  }
  ASSERT_EQ(deep.size(), 300u);
  StartOnSecondPane();
  ASSERT_NE(Open(), nullptr);
  OpenMenu(kFolderButton);
  ASSERT_TRUE(Choose(u"My Device"));
  // Six taps are made; the sixth finds the folder but is refused, so the dialog stays five levels
  // deep.
  for (int level = 0; level < 6; level++) TapEntry(part);
  OpenMenu(kFolderButton);
  // The menu holds My Device plus the five levels entered.
  EXPECT_EQ(LastMenu().size(), 6u) << "five levels fit in 259 units, the sixth is not entered";
  Dismiss();
  // Five levels give 250 units, plus the backslash, plus 8 of the 300 typed x's, which makes 259
  // units.
  Add(std::u16string(300, u'x'), u"Long");
  std::optional<std::u16string> stored = StoredText(u"LP102");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->size(), 259u);
  EXPECT_EQ(stored->substr(0, 251), deep.substr(0, 250) + u"\\");
}

// The comparison the list sorts with, on a table of two keys as the listing passes it.
TEST(FileSortKeys, CompareGroupsFirstThenUnitsWithoutOverflow) {
  struct Case {
    const char16_t* first;
    BOOL first_is_folder;
    const char16_t* second;
    BOOL second_is_folder;
    int expected;
  };
  // A folder sorts before any file whatever its name. 0x8000 above 0x7FFF gives 1, and results are
  // only -1, 0 or 1. Case counts, so "abc" sorts after "ABD".
  const Case cases[] = {
      {u"\uffff\uffff\uffff", TRUE, u"!", FALSE, -1},
      {u"A", FALSE, u"A", FALSE, 0},
      {u"Abc", FALSE, u"Abd", FALSE, -1},
      {u"Ab", FALSE, u"Abc", FALSE, -1},
      {u"A\u0200", FALSE, u"B", FALSE, -1},
      {u"\u00e9", FALSE, u"Z", FALSE, 1},
      {u"\u8000", FALSE, u"\u7fff", FALSE, 1},
      {u"abc", FALSE, u"ABD", FALSE, 1},
      {u"Abcx", TRUE, u"Abcy", TRUE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kernel::Utf8(c.first) + " / " + kernel::Utf8(c.second));
    // The two keys form the table that the comparison gets as its LPARAM. Arguments 0 and 1 index
    // into it.
    const FileSortKey keys[] = {MakeFileSortKey(c.first, c.first_is_folder),
                                MakeFileSortKey(c.second, c.second_is_folder)};
    LPARAM table = reinterpret_cast<LPARAM>(keys);
    EXPECT_EQ(CompareFileEntries(0, 1, table), c.expected);
    // Swapping the arguments must negate the result, so the order stays consistent in both
    // directions.
    EXPECT_EQ(CompareFileEntries(1, 0, table), -c.expected);
  }
}

}  // namespace
}  // namespace program_test
