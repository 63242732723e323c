/*
 * Builds the image written at first boot from fixed tables. BuildDefaultImage copies the folder
 * table, then adds the program files: a shell description, one simulated program per table entry,
 * the control panel and the calculator, each as text from FormatProgramDescription. It then
 * appends one shortcut file per Start-menu entry. Last, it builds the registry text from a key
 * tree holding the file associations, the display's logical pixels for the given screen size and
 * the control panel's page list.
 */
#include "image/default_image.h"

#include <algorithm>

#include "kernel/program.h"
#include "registry/key_tree.h"
#include "registry/registry_file.h"
#include "storage/shortcut.h"

namespace image {

namespace {

// A simulated program of the image: one visible window, titled as the user sees it.
struct ProgramEntry {
  const char16_t* file;  // in \Windows
  const char16_t* title;
  const char16_t* window_class;
  // colour and glyph become the program's icon.
  uint32_t colour;
  const char16_t* glyph;
};

constexpr ProgramEntry kPrograms[] = {
    {u"calendar.exe", u"Calendar", u"Calendar_Main", 0xC03030, u"Ca"},
    {u"addrbook.exe", u"Contacts", u"Contacts_Main", 0x3060C0, u"Co"},
    {u"tasks.exe", u"Tasks", u"Tasks_Main", 0x30A050, u"T"},
    {u"notes.exe", u"Notes", u"Notes_Main", 0xD0A020, u"N"},
    {u"tmail.exe", u"Inbox", u"Inbox_Main", 0x2080C0, u"In"},
    {u"iexplore.exe", u"Internet Explorer", u"IExplore", 0x1060D0, u"e"},
    {u"fexplore.exe", u"File Explorer", u"FileExplorer", 0xC09030, u"F"},
    {u"pword.exe", u"Word", u"PWord", 0x2050A0, u"W"},
    {u"solitare.exe", u"Solitaire", u"Solitaire", 0x208040, u"S"},
    {u"jawbreaker.exe", u"Jawbreaker", u"Jawbreaker", 0xA030A0, u"J"},
    {u"peghelp.exe", u"Help", u"PegHelp", 0x4040C0, u"?"},
    {u"instmsgr.exe", u"MSN Messenger", u"Messenger", 0x30B0B0, u"M"},
    {u"pimg.exe", u"Pictures", u"Pictures", 0xC06020, u"P"},
};

struct ShortcutEntry {
  const char16_t* path;
  const char16_t* target;
};

// Targets are quoted device paths; calc.exe has a shortcut but is written by ProgramFiles outside
// this table.
constexpr ShortcutEntry kShortcuts[] = {
    {u"\\Windows\\Start Menu\\Calendar.lnk", u"\"\\Windows\\calendar.exe\""},
    {u"\\Windows\\Start Menu\\Contacts.lnk", u"\"\\Windows\\addrbook.exe\""},
    {u"\\Windows\\Start Menu\\Inbox.lnk", u"\"\\Windows\\tmail.exe\""},
    {u"\\Windows\\Start Menu\\Tasks.lnk", u"\"\\Windows\\tasks.exe\""},
    {u"\\Windows\\Start Menu\\Internet Explorer.lnk", u"\"\\Windows\\iexplore.exe\""},
    {u"\\Windows\\Start Menu\\Programs\\Notes.lnk", u"\"\\Windows\\notes.exe\""},
    {u"\\Windows\\Start Menu\\Programs\\Word.lnk", u"\"\\Windows\\pword.exe\""},
    {u"\\Windows\\Start Menu\\Programs\\File Explorer.lnk", u"\"\\Windows\\fexplore.exe\""},
    {u"\\Windows\\Start Menu\\Programs\\Calculator.lnk", u"\"\\Windows\\calc.exe\""},
    {u"\\Windows\\Start Menu\\Programs\\Pictures.lnk", u"\"\\Windows\\pimg.exe\""},
    {u"\\Windows\\Start Menu\\Programs\\MSN Messenger.lnk", u"\"\\Windows\\instmsgr.exe\""},
    {u"\\Windows\\Start Menu\\Programs\\Games\\Solitaire.lnk", u"\"\\Windows\\solitare.exe\""},
    {u"\\Windows\\Start Menu\\Programs\\Games\\Jawbreaker.lnk", u"\"\\Windows\\jawbreaker.exe\""},
};

// Parents come before children, as DefaultImage's folders require.
constexpr const char16_t* kFolders[] = {
    u"\\My Documents",
    u"\\Program Files",
    u"\\Temp",
    u"\\Windows",
    u"\\Windows\\Start Menu",
    u"\\Windows\\Start Menu\\Programs",
    u"\\Windows\\Start Menu\\Programs\\Games",
    u"\\Windows\\StartUp",
};

kernel::ProgramDescription Describe(const ProgramEntry& entry) {
  kernel::ProgramDescription d;
  // The third field marks the one window as visible.
  d.windows.push_back({entry.title, entry.window_class, true});
  d.icon = kernel::IconSpec{entry.colour, entry.glyph};
  return d;
}

std::string SimulatedProgram(const ProgramEntry& entry) {
  return kernel::FormatProgramDescription(Describe(entry));
}

// The control panel shows the page its command line names, so it is a program of its own kind.
ImageFile ControlPanelProgram() {
  // Starts from the same one-window description as the other programs and only changes its kind.
  kernel::ProgramDescription d = Describe({u"ctlpnl.exe", u"Settings", u"CtlPnl", 0x707070, u"Se"});
  d.kind = kernel::ProgramDescription::Kind::ControlPanel;
  return {u"\\Windows\\ctlpnl.exe", kernel::FormatProgramDescription(d)};
}

std::vector<ImageFile> ProgramFiles() {
  std::vector<ImageFile> files;
  kernel::ProgramDescription shell;
  shell.kind = kernel::ProgramDescription::Kind::Shell;
  // The shell's description sets only its kind; it has no window or icon here.
  files.push_back({u"\\Windows\\shell32.exe", kernel::FormatProgramDescription(shell)});
  for (const ProgramEntry& entry : kPrograms)
    files.push_back({std::u16string(u"\\Windows\\") + entry.file, SimulatedProgram(entry)});
  // File order is the shell, the table's programs, the control panel, then the calculator.
  files.push_back(ControlPanelProgram());
  // The calculator's one window has a class of its own and no title.
  files.push_back(
      {u"\\Windows\\calc.exe", SimulatedProgram({u"calc.exe", u"", u"ADVCALC", 0x505050, u"+"})});
  return files;
}

// The control panel's pages in the order they are numbered, written where its applet library
// and program read them (programs/control_panel_pages.h).
constexpr const char16_t* kControlPanelPages[] = {
    u"Owner Information", u"Password",  u"Input",   u"Power", u"Memory",
    u"Clock & Alarms",    u"Backlight", u"Screen",  u"About", u"Sounds & Notifications",
    u"Regional Settings", u"Menus",     u"Buttons", u"Today", u"Remove Programs",
    u"Certificates",
};

void AddControlPanelPages(reg::KeyTree& tree) {
  // A REG_MULTI_SZ value built by hand as UTF-16 little-endian bytes, low byte first.
  std::vector<uint8_t> bytes;
  auto add = [&bytes](char16_t c) {
    bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  };
  for (const char16_t* page : kControlPanelPages) {
    for (const char16_t* c = page; *c; ++c) add(*c);
    // Each page ends with a zero character; "Power" gives 5 characters plus the terminator, 12
    // bytes.
    add(0);
  }
  // The extra zero after the last page ends the whole list with two zero characters.
  add(0);
  reg::Key* created;
  reg::Key* key =
      tree.FindOrCreate(*tree.Root(HKEY_LOCAL_MACHINE), {u"ControlPanel", u"cplmain"}, &created);
  key->values.Set(u"Pages", REG_MULTI_SZ, bytes);
}

// The shell's file associations, kept as the device keeps them: HKEY_CLASSES_ROOT\.ext names a
// class, whose Shell\Open\Command is the command line that opens a document ("%1").
struct Association {
  const char16_t* extension;
  const char16_t* file_class;
  const char16_t* command;
};

constexpr Association kAssociations[] = {
    {u".htm", u"htmlfile", u"\"\\Windows\\iexplore.exe\" %1"},
    {u".html", u"htmlfile", u"\"\\Windows\\iexplore.exe\" %1"},
    {u".txt", u"txtfile", u"\"\\Windows\\pword.exe\" %1"},
    {u".doc", u"docfile", u"\"\\Windows\\pword.exe\" %1"},
    {u".psw", u"pswfile", u"\"\\Windows\\pword.exe\" %1"},
};

void SetDefaultText(reg::Key& key, const char16_t* text) {
  // The empty value name is the key's default value.
  key.values.Set(u"", REG_SZ, reg::TextBytes(text));
}

void AddAssociations(reg::KeyTree& tree) {
  reg::Key& root = *tree.Root(HKEY_CLASSES_ROOT);
  reg::Key* created;
  // .htm and .html share htmlfile, so the second pass finds the class key already there and sets
  // the same command again.
  for (const Association& a : kAssociations) {
    SetDefaultText(*tree.FindOrCreate(root, {a.extension}, &created), a.file_class);
    SetDefaultText(
        *tree.FindOrCreate(root, {a.file_class, u"Shell", u"Open", u"Command"}, &created),
        a.command);
  }
}

// A VGA screen (480 x 640 either way up) draws at twice the logical pixels.
std::string RegistryText(int screen_width, int screen_height) {
  reg::KeyTree tree;
  reg::Key* created;
  AddAssociations(tree);
  reg::Key* gpe =
      tree.FindOrCreate(*tree.Root(HKEY_LOCAL_MACHINE), {u"Drivers", u"Display", u"GPE"}, &created);
  // The shorter side decides: 480 x 640 gives a minimum of 480 and 192; 240 x 320 gives 96.
  uint32_t dpi = std::min(screen_width, screen_height) >= 480 ? 192 : 96;
  // A REG_DWORD stored little-endian in four bytes; 192 fits in the first byte, so the upper bytes
  // are zero.
  gpe->values.Set(u"LogicalPixelsX", REG_DWORD,
                  {static_cast<uint8_t>(dpi), static_cast<uint8_t>(dpi >> 8), 0, 0});
  AddControlPanelPages(tree);
  return reg::FormatRegistryFile(tree);
}

}  // namespace

DefaultImage BuildDefaultImage(int screen_width, int screen_height) {
  DefaultImage image;
  image.folders.assign(std::begin(kFolders), std::end(kFolders));
  image.files = ProgramFiles();
  for (const ShortcutEntry& shortcut : kShortcuts)
    image.files.push_back({shortcut.path, storage::FormatShortcut(shortcut.target)});
  // The registry text comes from a fresh key tree, separate from the files above.
  image.registry = RegistryText(screen_width, screen_height);
  return image;
}

}  // namespace image
