// SHCreateMenuBar with the program's own menu-bar description (resource 102): its buttons,
// drop-down menus, the toolbar messages, taps, and failures.
#include <aygshell.h>
#include <commctrl.h>

#include <memory>

#include "platform/resource_loader/res_builder.h"
#include "shell/input_panel_button.h"
#include "shell/menu_bar_template.h"
#include "shell_fixture.h"

namespace {

using shelltest::Received;
using shelltest::ShellTest;

class MenuBarTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    program_ = AddModule(resources_);
  }

  // Wraps the given bytes in a kernel module named like the program's executable and returns its
  // handle. The module stores only `bytes.data()`, so the vector must outlive the module;
  // `resources_` lives as long as the fixture.
  HMODULE AddModule(const std::vector<uint8_t>& bytes) {
    auto module = std::make_unique<kernel::Module>();
    module->name = u"\\Program Files\\Velloran\\Velloran.exe";
    module->resources = bytes.data();
    module->resources_size = bytes.size();
    return kernel::FromValue<HMODULE>(kernel().handles().Add(std::move(module)));
  }

  // Builds a request for menu-bar description 102 with bitmap 150 and six images. A null module
  // falls back to the program's module, so tests can swap in other resources without restating the
  // rest.
  SHMENUBARINFO Request(HWND parent, HMODULE module = nullptr) {
    SHMENUBARINFO info{};
    info.cbSize = sizeof(info);
    info.hwndParent = parent;
    info.nToolBarId = 102;
    info.hInstRes = module ? module : program_;
    info.nBmpId = 150;
    info.cBmpImages = 6;
    return info;
  }

  // Starts a process whose window makes the program's menu bar; returns the bar.
  HWND StartWithMenuBar() {
    HWND bar = nullptr;
    // `bar` stays null if SHCreateMenuBar fails inside the window's callback, so callers check it
    // before use. The owning window is kept in `owner_` for the ownership and foreground checks.
    owner_ = StartWindowProcess(&received_, [this, &bar](HWND window) {
      SHMENUBARINFO info = Request(window);
      if (SHCreateMenuBar(&info)) bar = info.hwndMB;
    });
    return bar;
  }

  // Lists a menu's item texts in order, with each separator as "-", so whole menus compare as one
  // vector.
  std::vector<std::u16string> Texts(HMENU menu) {
    std::vector<std::u16string> out;
    for (const shell::MenuItem& item : shell::FindMenu(menu)->items)
      out.push_back(item.separator() ? u"-" : item.text);
    return out;
  }

  // Declared before `program_` so its bytes exist when SetUp wraps them in a module.
  const std::vector<uint8_t> resources_ = restest::VelloranRes();
  HMODULE program_ = nullptr;
  Received received_;
  HWND owner_ = nullptr;
};

TEST_F(MenuBarTest, DescriptionWordsParse) {
  std::vector<uint8_t> bytes;
  // The word list sets a menu id and a button count of two, then the two buttons. The expectations
  // below fix which words become which fields.
  for (uint16_t w : {102, 2, 0xFFFE, 40017, 4, 0x18, 40065, 0, 0, 0, 40076, 4, 0x10, 0, 0, 0xFFFF})
    restest::ResBuilder::Put16(bytes, w);
  auto bar = shell::ParseMenuBarTemplate(bytes);
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->menu_id, 102);
  ASSERT_EQ(bar->buttons.size(), 2u);
  EXPECT_EQ(bar->buttons[0].command, 40017);
  EXPECT_EQ(bar->buttons[0].string_id, 40065);
  EXPECT_EQ(bar->buttons[0].submenu, 0);
  EXPECT_EQ(bar->buttons[1].image, 0);
  EXPECT_EQ(bar->buttons[1].submenu, shell::kNoSubmenu);
  // Dropping the final word leaves the list shorter than its count of two buttons requires, so the
  // parse must fail rather than read past the end.
  bytes.resize(bytes.size() - 2);  // one word short of what the count promises
  EXPECT_FALSE(shell::ParseMenuBarTemplate(bytes));
  // A single word is too short to hold even the header and is refused.
  EXPECT_FALSE(shell::ParseMenuBarTemplate(std::vector<uint8_t>{1, 0}));
}

TEST_F(MenuBarTest, TheProgramsBarHasItsButtonsAtTheBottom) {
  HWND bar = StartWithMenuBar();
  ASSERT_NE(bar, nullptr);
  wm::Window* w = wm().Get(bar);
  EXPECT_EQ(w->class_name, u"menu_worker");
  EXPECT_EQ(w->owner, owner_);
  EXPECT_EQ(w->pid, wm().Get(owner_)->pid);
  EXPECT_TRUE(w->visible());
  // The bar is 26 pixels tall and flush with the screen's bottom edge.
  EXPECT_EQ(w->rect.top, GetSystemMetrics(SM_CYSCREEN) - 26);
  EXPECT_EQ(w->rect.bottom, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_EQ(wm().foreground(), owner_);  // the bar never takes activation

  const shell::MenuBar* made = shell().menu_bars().Find(bar);
  ASSERT_NE(made, nullptr);
  // Expected buttons in order: two drop-downs, View and Tools, then six plain buttons with
  // commands 40076 to 40081.
  const UINT commands[] = {40017, 40082, 40076, 40077, 40078, 40079, 40080, 40081};
  const std::u16string texts[] = {u"View", u"Tools", u"", u"", u"", u"", u"", u""};
  ASSERT_EQ(made->buttons.size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(made->buttons[i].command, commands[i]);
    EXPECT_EQ(made->buttons[i].text, texts[i]);  // 0xF96C names no string: no text either
    // The two drop-downs have no image (-1). Plain buttons 2 to 7 take images 0 to 5, which uses
    // all six images that `cBmpImages` asks for.
    EXPECT_EQ(made->buttons[i].image, i < 2 ? -1 : static_cast<int>(i) - 2);
  }
  EXPECT_EQ(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 8);
  // Every button fits, left to right, left of the input-panel button at the bar's right end.
  std::vector<RECT> rects = shell::LayoutMenuBar(shell(), *made);
  // Each button starts where the one before it ends, so there are no gaps and no overlap.
  for (size_t i = 1; i < rects.size(); ++i) EXPECT_EQ(rects[i].left, rects[i - 1].right);
  RECT input_panel_button = shell::InputPanelButtonRect(wm().ClientRect(bar));
  EXPECT_LE(rects.back().right, input_panel_button.left);
  EXPECT_EQ(input_panel_button.right, GetSystemMetrics(SM_CXSCREEN));
}

TEST_F(MenuBarTest, DropDownMenusAreTheMenusPopupsAndChangeInPlace) {
  HWND bar = StartWithMenuBar();
  // The lParam names a button by its command. Only the two drop-down buttons, 40017 and 40082,
  // have a submenu.
  HMENU view = reinterpret_cast<HMENU>(SendMessageW(bar, SHCMBM_GETSUBMENU, 0, 40017));
  HMENU tools = reinterpret_cast<HMENU>(SendMessageW(bar, SHCMBM_GETSUBMENU, 0, 40082));
  ASSERT_NE(view, nullptr);
  ASSERT_NE(tools, nullptr);
  EXPECT_EQ(SendMessageW(bar, SHCMBM_GETSUBMENU, 0, 40076), 0);  // a plain button has none
  EXPECT_EQ(Texts(view),
            (std::vector<std::u16string>{u"-", u"Add New Pane", u"Settings", u"-", u"About"}));
  // The item is inserted into the live popup returned above. The dump must show it, which proves
  // the bar reads its menus in place rather than from a snapshot.
  ASSERT_TRUE(InsertMenuW(view, 0, MF_BYPOSITION, 40067, u"1. Applications"));
  nlohmann::json dump = shell().DumpMenuBar();
  ASSERT_FALSE(dump.is_null());
  EXPECT_EQ(dump["menus"]["40017"][0]["text"], "1. Applications");
  // Tools' first item is Power Off, command 40045, as loaded from the program's menu resource.
  EXPECT_EQ(dump["menus"]["40082"][0]["id"], 40045);
  EXPECT_EQ(dump["buttons"][1]["text"], "Tools");
}

TEST_F(MenuBarTest, HideAndPressButtons) {
  HWND bar = StartWithMenuBar();
  // 40079 is buttons[5] and 40076 is buttons[2] in the bar's order. The dump indices below rely on
  // that mapping.
  EXPECT_TRUE(SendMessageW(bar, TB_HIDEBUTTON, 40079, 1));
  EXPECT_TRUE(SendMessageW(bar, TB_PRESSBUTTON, 40076, 1));
  EXPECT_FALSE(SendMessageW(bar, TB_HIDEBUTTON, 12345, 1));  // no such button
  EXPECT_TRUE(SendMessageW(bar, TB_ISBUTTONHIDDEN, 40079, 0));
  EXPECT_FALSE(SendMessageW(bar, TB_ISBUTTONHIDDEN, 40080, 0));
  EXPECT_TRUE(SendMessageW(bar, TB_ISBUTTONPRESSED, 40076, 0));
  std::vector<RECT> rects = shell::LayoutMenuBar(shell(), *shell().menu_bars().Find(bar));
  EXPECT_TRUE(wm::RectEmpty(rects[5]));  // a hidden button takes no room
  // With buttons[5] hidden and empty, buttons[6] starts right where buttons[4] ends.
  EXPECT_EQ(rects[6].left, rects[4].right);
  nlohmann::json buttons = shell().DumpMenuBar()["buttons"];
  EXPECT_EQ(buttons[5]["hidden"], true);
  EXPECT_EQ(buttons[2]["pressed"], true);
  // Passing 0 as the lParam undoes both states, which the two checks after this confirm.
  SendMessageW(bar, TB_HIDEBUTTON, 40079, 0);
  SendMessageW(bar, TB_PRESSBUTTON, 40076, 0);
  EXPECT_FALSE(SendMessageW(bar, TB_ISBUTTONHIDDEN, 40079, 0));
  EXPECT_FALSE(SendMessageW(bar, TB_ISBUTTONPRESSED, 40076, 0));
}

TEST_F(MenuBarTest, ToolTipsAreTheCallersTexts) {
  HWND bar = StartWithMenuBar();
  // The tip array and its strings are static because the bar keeps the caller's pointers, as the
  // rename below shows. They must outlive the call.
  static WCHAR pane_title[16] = u"Applications";
  static const WCHAR kNone[] = u"";
  static LPCWSTR tips[8] = {kNone, kNone, pane_title, kNone, kNone, kNone, kNone, kNone};
  SendMessageW(bar, TB_SETTOOLTIPS, 8, reinterpret_cast<LPARAM>(tips));
  const shell::MenuBar* made = shell().menu_bars().Find(bar);
  EXPECT_EQ(made->Tip(2), u"Applications");
  pane_title[0] = u'X';  // kept, not copied: a renamed pane shows its new title
  EXPECT_EQ(made->Tip(2), u"Xpplications");
  // Index 9 is past the eight tips supplied, so it gives an empty text instead of reading beyond
  // the array.
  EXPECT_EQ(made->Tip(9), u"");
}

TEST_F(MenuBarTest, PlainButtonsPostTheirCommandDropDownsPostTheChoice) {
  HWND bar = StartWithMenuBar();
  // Tap positions count from one: 4 is buttons[3], command 40077, which is why that command
  // arrives.
  ASSERT_TRUE(input().TapMenuBar(4));  // the second pane button
  kernel().Settle();
  ASSERT_EQ(received_.Of(WM_COMMAND).size(), 1u);
  EXPECT_EQ(received_.Of(WM_COMMAND)[0].wParam, 40077u);

  ASSERT_TRUE(input().TapMenuBar(u"View"));
  kernel().Settle();
  ASSERT_NE(shell().open_popup(), nullptr);
  RECT popup = shell().open_popup()->rect;
  EXPECT_EQ(popup.bottom, wm().Get(bar)->rect.top);  // above the bar
  // `open_button` is the zero-based index of the button whose menu is open. View is buttons[0].
  EXPECT_EQ(shell().menu_bars().Find(bar)->open_button, 0);
  EXPECT_TRUE(input().ChooseMenuItem(u"About"));
  kernel().Settle();
  ASSERT_EQ(received_.Of(WM_COMMAND).size(), 2u);
  EXPECT_EQ(received_.Of(WM_COMMAND)[1].wParam, 40004u);
  // Choosing an item closes the menu, and -1 means no button has a menu open.
  EXPECT_EQ(shell().menu_bars().Find(bar)->open_button, -1);

  SendMessageW(bar, TB_HIDEBUTTON, 40077, 1);
  // Button 4 is now hidden. Positions 0 and 9 fall outside the one-to-eight range of eight
  // buttons.
  EXPECT_FALSE(input().TapMenuBar(4));  // hidden: nothing to tap
  EXPECT_FALSE(input().TapMenuBar(0));
  EXPECT_FALSE(input().TapMenuBar(9));
  EXPECT_FALSE(input().TapMenuBar(u"Edit"));
}

TEST_F(MenuBarTest, FailuresReturnFalseWithAnError) {
  HWND made = nullptr;
  DWORD errors[4] = {};
  StartWindowProcess(&received_, [&](HWND window) {
    SHMENUBARINFO small = Request(window);
    // A size of 8 is smaller than the structure, so the request is refused with
    // ERROR_INVALID_PARAMETER.
    small.cbSize = 8;
    SHCreateMenuBar(&small);
    errors[0] = GetLastError();
    // 0x2000 names no window, giving ERROR_INVALID_WINDOW_HANDLE.
    SHMENUBARINFO no_parent = Request(reinterpret_cast<HWND>(uintptr_t{0x2000}));
    SHCreateMenuBar(&no_parent);
    errors[1] = GetLastError();
    SHMENUBARINFO missing = Request(window);
    // There is no menu-bar description 999 and no bitmap 998, so these two requests fail. Only a
    // nonzero error is required of them.
    missing.nToolBarId = 999;
    if (SHCreateMenuBar(&missing)) made = missing.hwndMB;
    errors[2] = GetLastError();
    SHMENUBARINFO no_bitmap = Request(window);
    no_bitmap.nBmpId = 998;
    if (SHCreateMenuBar(&no_bitmap)) made = no_bitmap.hwndMB;
    errors[3] = GetLastError();
  });
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(errors[0], static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(errors[1], static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_NE(errors[2], 0u);
  EXPECT_NE(errors[3], 0u);
  // None of the four requests may have left a bar behind.
  EXPECT_TRUE(shell().DumpMenuBar().is_null());
}

TEST_F(MenuBarTest, DestroyingTheBarOrItsProgramFreesItsMenus) {
  size_t menus = kernel().handles().Count(kernel::ObjectType::Menu);
  HWND bar = StartWithMenuBar();
  // Three more menu handles are live. Resource 102's menu has two popups, View and Tools, which is
  // consistent with that menu plus its two submenus.
  EXPECT_EQ(kernel().handles().Count(kernel::ObjectType::Menu), menus + 3);
  DestroyWindow(bar);
  // Destroying the bar returns the count to its starting value and drops the bar from the shell's
  // list.
  EXPECT_EQ(kernel().handles().Count(kernel::ObjectType::Menu), menus);
  EXPECT_EQ(shell().menu_bars().Find(bar), nullptr);

  StartWithMenuBar();
  DWORD pid = wm().Get(owner_)->pid;
  // Ending the owner's process, with no explicit DestroyWindow, must also remove the bar and free
  // its menus.
  kernel().TerminateProcess(pid, 0);
  EXPECT_TRUE(shell().DumpMenuBar().is_null());
  EXPECT_EQ(kernel().handles().Count(kernel::ObjectType::Menu), menus);
}

TEST_F(MenuBarTest, BarsFollowTheScreenWhenItTurns) {
  HWND bar = StartWithMenuBar();
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  mode.dmFields = DM_DISPLAYORIENTATION;
  mode.dmDisplayOrientation = DMDO_90;
  // Turning the display 90 degrees makes the screen 320 wide and 240 tall.
  ASSERT_EQ(ChangeDisplaySettingsEx(nullptr, &mode, nullptr, 0, nullptr), DISP_CHANGE_SUCCESSFUL);
  kernel().Settle();
  EXPECT_EQ(wm().Get(shell().title_bar().window())->rect.right, 320);
  RECT rect = wm().Get(bar)->rect;
  EXPECT_EQ(rect.right, 320);
  EXPECT_EQ(rect.bottom, 240);
  // The bar keeps its 26-pixel height and moves to the new bottom edge: its top is 214.
  EXPECT_EQ(rect.top, 240 - 26);
}

}  // namespace
