// The Start menu: a tap on the title bar's Start flag opens it under the bar with the Start
// Menu folder's shortcuts, its Programs (and Games) as submenus, Settings and Help; a choice
// starts the entry, a tap beside it dismisses it.
#include <shellapi.h>

#include "kernel/text.h"
#include "shell_fixture.h"
#include "storage/filesystem.h"

namespace {

using shelltest::Received;
using shelltest::ShellTest;

std::vector<std::u16string> Texts(const std::vector<shell::MenuItem>& items) {
  std::vector<std::u16string> texts;
  for (const shell::MenuItem& item : items) texts.push_back(item.separator() ? u"-" : item.text);
  return texts;
}

POINT CentreOf(const RECT& r) {
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class StartMenuTest : public ShellTest {
 protected:
  // Taps the Start flag and lets the shell answer; returns the menu that opened.
  shell::OpenPopup* OpenStart() {
    input().Tap(CentreOf(shell().title_bar().ComputeLayout().start));
    kernel().Settle();
    return shell().open_popup();
  }
  // The index of the item with a text in a level of the open menu.
  size_t IndexOf(size_t depth, const std::u16string& text) {
    std::vector<std::u16string> texts = Texts(shell().open_popup()->level(depth).items);
    return static_cast<size_t>(std::find(texts.begin(), texts.end(), text) - texts.begin());
  }
  void TapItem(size_t depth, const std::u16string& text) {
    shell::PopupLevel& level = shell().open_popup()->level(depth);
    input().Tap(CentreOf(level.item_rects.at(IndexOf(depth, text))));
    kernel().Settle();
  }
  size_t Started() { return kernel().start_history().size(); }
};

TEST_F(StartMenuTest, OpensUnderTheTitleBarWithTheStartMenuFolderAndItsSubmenus) {
  size_t before = Started();
  shell::OpenPopup* menu = OpenStart();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->rect.top, GetSystemMetrics(SM_CYCAPTION));
  EXPECT_EQ(menu->rect.left, 0);
  EXPECT_TRUE(IsWindowVisible(menu->window));
  EXPECT_EQ(Texts(menu->items),
            (std::vector<std::u16string>{u"Calendar", u"Contacts", u"Inbox", u"Internet Explorer",
                                         u"Tasks", u"Programs", u"-", u"Settings", u"Help"}));
  EXPECT_TRUE(menu->items[IndexOf(0, u"Programs")].popup());
  TapItem(0, u"Programs");
  ASSERT_EQ(menu->levels(), 2u);
  EXPECT_EQ(Texts(menu->level(1).items),
            (std::vector<std::u16string>{u"Calculator", u"File Explorer", u"MSN Messenger",
                                         u"Notes", u"Pictures", u"Word", u"Games"}));
  EXPECT_GE(menu->level(1).rect.left, menu->rect.left + 1);  // beside the menu, not on it
  TapItem(1, u"Games");
  ASSERT_EQ(menu->levels(), 3u);
  EXPECT_EQ(Texts(menu->level(2).items),
            (std::vector<std::u16string>{u"Jawbreaker", u"Solitaire"}));
  EXPECT_TRUE(IsWindowVisible(menu->level(2).window));
  EXPECT_EQ(Started(), before);  // opening the menu and its submenus starts nothing
  EXPECT_FALSE(menu->done);
}

TEST_F(StartMenuTest, ChoosingAnEntryStartsItAsTheShellWould) {
  const struct {
    const char16_t* entry;
    const char16_t* program;
  } cases[] = {
      {u"Calendar", u"\\Windows\\calendar.exe"},
      {u"Word", u"\\Windows\\pword.exe"},          // in Programs
      {u"Solitaire", u"\\Windows\\solitare.exe"},  // in Programs, Games
      {u"Settings", u"\\Windows\\ctlpnl.exe"},     // the control panel's list
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(kernel::Utf8(c.entry));
    ASSERT_NE(OpenStart(), nullptr);
    size_t before = Started();
    ASSERT_TRUE(input().ChooseMenuItem(c.entry));
    kernel().Settle();
    EXPECT_EQ(shell().open_popup(), nullptr);
    ASSERT_EQ(Started(), before + 1);
    EXPECT_EQ(kernel().start_history().back().path, c.program);
    EXPECT_EQ(kernel().start_history().back().command_line, u"");
  }
  nlohmann::json popups = shell().DumpPopupMenus();
  EXPECT_EQ(popups.size(), 4u);  // each opening kept for the state dump, with its choice
  EXPECT_FALSE(popups.back()["chosen"].is_null());
}

TEST_F(StartMenuTest, AShortcutAddedToTheFolderIsListedAndOpensItsTarget) {
  WCHAR shortcut[] = u"\\Windows\\Start Menu\\Maps.lnk";
  WCHAR target[] = u"\"\\Windows\\pword.exe\" \\My Documents\\route.doc";
  ASSERT_TRUE(SHCreateShortcut(shortcut, target));
  ASSERT_NE(OpenStart(), nullptr);
  TapItem(0, u"Maps");
  EXPECT_EQ(kernel().start_history().back().path, u"\\Windows\\pword.exe");
  EXPECT_EQ(kernel().start_history().back().command_line, u"\\My Documents\\route.doc");
}

TEST_F(StartMenuTest, HelpSendsWmHelpToTheForegroundWindow) {
  Received received;
  HWND window = StartWindowProcess(&received);
  SetForegroundWindow(window);
  kernel().Settle();
  ASSERT_NE(OpenStart(), nullptr);
  size_t before = Started();
  TapItem(0, u"Help");
  std::vector<MSG> help = received.Of(WM_HELP);
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(help[0].lParam, 0);
  EXPECT_EQ(Started(), before);
  EXPECT_TRUE(received.Of(WM_LBUTTONDOWN).empty());  // the menu took the tap
}

TEST_F(StartMenuTest, ATapBesideItDismissesItAndStartsNothing) {
  Received received;
  StartWindowProcess(&received);
  shell::OpenPopup* menu = OpenStart();
  ASSERT_NE(menu, nullptr);
  TapItem(0, u"Programs");
  HWND programs = menu->level(1).window;
  size_t before = Started();
  input().Tap(POINT{230, 300});
  kernel().Settle();
  EXPECT_EQ(shell().open_popup(), nullptr);
  EXPECT_FALSE(IsWindow(programs));
  EXPECT_EQ(Started(), before);
  EXPECT_TRUE(received.Of(WM_LBUTTONDOWN).empty());
  EXPECT_TRUE(shell().DumpPopupMenus().back()["chosen"].is_null());
  // Closed, the flag opens it again; the menu's own Start-flag tap while open dismisses it.
  ASSERT_NE(OpenStart(), nullptr);
  EXPECT_EQ(OpenStart(), nullptr);
}

}  // namespace
