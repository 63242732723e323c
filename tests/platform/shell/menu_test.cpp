// Menus: inserting by position and by command, deleting and removing, check marks, radio
// groups, submenus, stale handles, and menus loaded from MENU resources.
#include <shellapi.h>

#include <cstring>
#include <memory>

#include "platform/resource_loader/res_builder.h"
#include "support/device_fixture.h"
#include "kernel/kernel.h"
#include "shell/menu.h"
#include "shell/menu_template.h"

namespace {

using shell::FindMenu;
using shell::MenuItem;

// Fixture for menu tests that reads item state directly from the shell's menu objects rather than
// through the Win32 calls under test.
class MenuTest : public DeviceTest {
 protected:
  // The texts of a menu's items, separators as "-".
  std::vector<std::u16string> Texts(HMENU menu) {
    std::vector<std::u16string> out;
    for (const MenuItem& item : FindMenu(menu)->items)
      out.push_back(item.separator() ? u"-" : item.text);
    return out;
  }
  // Uses `at()`, so an index past the menu's last item throws instead of reading stray memory.
  const MenuItem& Item(HMENU menu, size_t index) { return FindMenu(menu)->items.at(index); }
  // Counts every live menu handle in the kernel. Tests compare before and after to prove whole
  // trees are freed.
  size_t LiveMenus() { return kernel().handles().Count(kernel::ObjectType::Menu); }

  HMODULE AddModule(const std::vector<uint8_t>& bytes) {
    auto module = std::make_unique<kernel::Module>();
    module->name = u"\\Windows\\test.exe";
    module->resources = bytes.data();
    module->resources_size = bytes.size();
    return kernel::FromValue<HMODULE>(kernel().handles().Add(std::move(module)));
  }
};

TEST_F(MenuTest, InsertByPositionAndByCommand) {
  HMENU menu = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuW(menu, MF_STRING, 10, u"Ten"));
  ASSERT_TRUE(AppendMenuW(menu, MF_STRING, 30, u"Thirty"));
  // By command, the new item goes before the item with that command: Twenty lands between Ten and
  // Thirty.
  ASSERT_TRUE(InsertMenuW(menu, 30, MF_BYCOMMAND, 20, u"Twenty"));              // before command 30
  ASSERT_TRUE(InsertMenuW(menu, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr));  // at the top
  ASSERT_TRUE(InsertMenuW(menu, static_cast<UINT>(-1), MF_BYPOSITION, 40, u"Forty"));  // end
  // Position 99 is past the end of the five items, so the item is appended, just as (UINT)-1 was
  // on the line before.
  ASSERT_TRUE(InsertMenuW(menu, 99, MF_BYPOSITION, 50, u"Fifty"));  // past the end: end
  EXPECT_EQ(Texts(menu),
            (std::vector<std::u16string>{u"-", u"Ten", u"Twenty", u"Thirty", u"Forty", u"Fifty"}));
  // A command that no item has appends, as a position past the end does.
  EXPECT_TRUE(InsertMenuW(menu, 77, MF_BYCOMMAND, 60, u"Sixty"));
  EXPECT_EQ(Texts(menu).back(), u"Sixty");
  // Seven items: the separator plus the six commands.
  EXPECT_EQ(GetMenuItemCount(menu), 7);
}

TEST_F(MenuTest, ByCommandReachesIntoSubmenus) {
  HMENU bar = CreateMenu();
  HMENU tools = CreatePopupMenu();
  AppendMenuW(tools, MF_STRING, 40045, u"Power Off");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(tools), u"Tools");
  // The bar itself has no item 40045; the by-command search finds it inside Tools. Rotate
  // therefore lands there, ahead of Power Off.
  ASSERT_TRUE(InsertMenuW(bar, 40045, MF_BYCOMMAND, 113, u"Rotate"));
  EXPECT_EQ(Texts(tools), (std::vector<std::u16string>{u"Rotate", u"Power Off"}));
  // CheckMenuItem returns the state from before the change, here unchecked, and it too reaches
  // into the submenu.
  EXPECT_EQ(CheckMenuItem(bar, 40045, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
  EXPECT_TRUE(Item(tools, 1).checked());
  EXPECT_TRUE(DeleteMenu(bar, 113, MF_BYCOMMAND));
  EXPECT_EQ(Texts(tools), (std::vector<std::u16string>{u"Power Off"}));
  EXPECT_EQ(GetSubMenu(bar, 0), tools);
  // Index 0 of Tools is Power Off, a plain item, and index 5 of the bar does not exist. Both give
  // null.
  EXPECT_EQ(GetSubMenu(tools, 0), nullptr);  // a plain item opens nothing
  EXPECT_EQ(GetSubMenu(bar, 5), nullptr);
}

TEST_F(MenuTest, DeleteDestroysTheSubmenuRemoveKeepsIt) {
  HMENU bar = CreateMenu();
  HMENU first = CreatePopupMenu(), second = CreatePopupMenu();
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(first), u"First");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(second), u"Second");
  // RemoveMenu detaches First but leaves its handle alive. DeleteMenu on the next line destroys
  // Second with its item.
  ASSERT_TRUE(RemoveMenu(bar, 0, MF_BYPOSITION));
  EXPECT_NE(FindMenu(first), nullptr);
  ASSERT_TRUE(DeleteMenu(bar, 0, MF_BYPOSITION));
  EXPECT_EQ(FindMenu(second), nullptr);
  EXPECT_EQ(GetMenuItemCount(bar), 0);
  // Deleting from an empty menu fails.
  EXPECT_FALSE(DeleteMenu(bar, 0, MF_BYPOSITION));
  // First was only removed, so it still has to be destroyed here or it would stay live.
  DestroyMenu(first);
  DestroyMenu(bar);
}

TEST_F(MenuTest, DestroyFreesTheWholeTreeAndStaleHandlesFailCleanly) {
  size_t before = LiveMenus();
  HMENU bar = CreateMenu();
  HMENU view = CreatePopupMenu(), deeper = CreatePopupMenu();
  AppendMenuW(view, MF_POPUP, reinterpret_cast<UINT_PTR>(deeper), u"More");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), u"View");
  EXPECT_EQ(LiveMenus(), before + 3);
  // Destroying the top menu frees `view` and `deeper` with it, all three handles.
  ASSERT_TRUE(DestroyMenu(bar));
  EXPECT_EQ(LiveMenus(), before);

  // The error is cleared first so the check below sees only what this DestroyMenu set.
  SetLastError(0);
  EXPECT_FALSE(DestroyMenu(bar));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
  // `view` was freed along with `bar`, so each call on either handle must fail.
  EXPECT_FALSE(AppendMenuW(view, MF_STRING, 1, u"x"));
  EXPECT_FALSE(InsertMenuW(bar, 0, MF_BYPOSITION, 1, u"x"));
  EXPECT_FALSE(DeleteMenu(view, 0, MF_BYPOSITION));
  EXPECT_EQ(GetMenuItemCount(bar), -1);
  EXPECT_EQ(GetSubMenu(bar, 0), nullptr);
  EXPECT_EQ(CheckMenuItem(bar, 0, MF_BYPOSITION), static_cast<DWORD>(-1));
  // A freed menu cannot be attached as a submenu of a new one.
  EXPECT_FALSE(AppendMenuW(CreatePopupMenu(), MF_POPUP, reinterpret_cast<UINT_PTR>(view), u"Gone"));
}

TEST_F(MenuTest, AMenuCannotBecomeItsOwnSubmenu) {
  HMENU outer = CreatePopupMenu(), inner = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuW(outer, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), u"Inner"));
  // `outer` already contains `inner`, so attaching `outer` under `inner` would form a cycle.
  // Attaching a menu under itself is refused too.
  EXPECT_FALSE(AppendMenuW(inner, MF_POPUP, reinterpret_cast<UINT_PTR>(outer), u"Outer"));
  EXPECT_FALSE(AppendMenuW(outer, MF_POPUP, reinterpret_cast<UINT_PTR>(outer), u"Self"));
  // The refused append leaves `inner` unchanged, with no item added.
  EXPECT_EQ(GetMenuItemCount(inner), 0);
  EXPECT_TRUE(DestroyMenu(outer));
}

TEST_F(MenuTest, RadioItemsCheckOneOfTheGroup) {
  HMENU menu = CreatePopupMenu();
  // All five start checked, so the effect of the radio call on the items outside its group is
  // visible.
  for (UINT id = 1; id <= 5; ++id) AppendMenuW(menu, MF_STRING | MF_CHECKED, id, u"item");
  // By command, the group is ids 2 to 4 (positions 1 to 3). Id 3, at position 2, is checked, and
  // ids 2 and 4 are cleared.
  ASSERT_TRUE(CheckMenuRadioItem(menu, 2, 4, 3, MF_BYCOMMAND));
  std::vector<bool> checked;
  for (size_t i = 0; i < 5; ++i) checked.push_back(Item(menu, i).checked());
  // Items outside the group keep their state.
  EXPECT_EQ(checked, (std::vector<bool>{true, false, true, false, true}));
  EXPECT_TRUE(Item(menu, 2).flags & shell::kMenuRadioCheck);

  // By position, the group 0 to 4 covers all five items. Position 0 is checked and every other
  // item is cleared.
  ASSERT_TRUE(CheckMenuRadioItem(menu, 0, 4, 0, MF_BYPOSITION));
  EXPECT_TRUE(Item(menu, 0).checked());
  EXPECT_FALSE(Item(menu, 2).checked());

  const struct {
    UINT first, last, check, flags;
  } refused[] = {{2, 4, 5, MF_BYCOMMAND},
                 {2, 9, 3, MF_BYCOMMAND},
                 {3, 1, 2, MF_BYPOSITION},
                 {0, 9, 1, MF_BYPOSITION},
                 {0, 4, 9, MF_BYPOSITION}};
  for (const auto& c : refused) {
    SCOPED_TRACE(testing::Message() << c.first << ".." << c.last << " check " << c.check);
    EXPECT_FALSE(CheckMenuRadioItem(menu, c.first, c.last, c.check, c.flags));
  }
}

TEST_F(MenuTest, EnableAndCheckReturnThePreviousState) {
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING | MF_GRAYED, 7, u"Grey");
  // EnableMenuItem returns the previous state, so clearing the gray reports MF_GRAYED.
  EXPECT_EQ(EnableMenuItem(menu, 7, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  EXPECT_FALSE(Item(menu, 0).grayed());
  EXPECT_EQ(EnableMenuItem(menu, 0, MF_BYPOSITION | MF_GRAYED), MF_ENABLED);
  // There is no item with command 8, which gives -1.
  EXPECT_EQ(EnableMenuItem(menu, 8, MF_BYCOMMAND), -1);
  // With no MF_BYPOSITION the 7 names a command, since MF_BYCOMMAND is zero.
  EXPECT_EQ(CheckMenuItem(menu, 7, MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
  EXPECT_EQ(CheckMenuItem(menu, 7, MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
}

// A MENU resource as llvm-rc writes it.
std::vector<uint8_t> MenuResource(std::initializer_list<uint16_t> words) {
  std::vector<uint8_t> bytes;
  for (uint16_t w : words) restest::ResBuilder::Put16(bytes, w);
  return bytes;
}

TEST_F(MenuTest, TemplatesParseAndMalformedOnesAreRefused) {
  // POPUP "V" { MENUITEM SEPARATOR; MENUITEM "A", 5, GRAYED } MENUITEM "B", 7
  std::vector<uint8_t> good =
      MenuResource({0, 0, MF_POPUP, 'V', 0, 0, 0, 0, 0x80 | MF_GRAYED, 5, 'A', 0, 0x80, 7, 'B', 0});
  auto items = shell::ParseMenuTemplate(good);
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 2u);
  EXPECT_EQ((*items)[0].text, u"V");
  ASSERT_EQ((*items)[0].children.size(), 2u);
  EXPECT_TRUE((*items)[0].children[0].flags & MF_SEPARATOR);
  EXPECT_EQ((*items)[0].children[1].id, 5u);
  EXPECT_TRUE((*items)[0].children[1].flags & MF_GRAYED);
  EXPECT_EQ((*items)[1].id, 7u);

  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } bad[] = {
      {"empty", {}},
      {"extended format", MenuResource({1, 4, 0, 0, 0, 0})},
      {"offset past the end", MenuResource({0, 40})},
      {"text without an end", MenuResource({0, 0, 0x80, 7, 'B', 'C'})},
      {"no item ends the level", MenuResource({0, 0, 0, 7, 'B', 0})},
      {"popup without items", MenuResource({0, 0, 0x80 | MF_POPUP, 'V', 0})},
      {"cut inside a word", {0, 0, 0, 0, 0x80}},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(shell::ParseMenuTemplate(c.bytes));
  }
  // Forty popups, each nested inside the one before and none of them closed. The parse must refuse
  // this.
  std::vector<uint8_t> deep = MenuResource({0, 0});
  for (int i = 0; i < 40; ++i)
    for (uint16_t w : {uint16_t{MF_POPUP}, uint16_t{'p'}, uint16_t{0}})
      restest::ResBuilder::Put16(deep, w);
  EXPECT_FALSE(shell::ParseMenuTemplate(deep));
}

TEST_F(MenuTest, LoadMenuBuildsTheProgramsMenuBarMenu) {
  std::vector<uint8_t> program = restest::VelloranRes();
  HMODULE module = AddModule(program);
  // Resource 102 is the same id that the menu-bar description names as its menu.
  HMENU menu = LoadMenuW(module, MAKEINTRESOURCE(102));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Texts(menu), (std::vector<std::u16string>{u"View", u"Tools"}));
  HMENU view = GetSubMenu(menu, 0), tools = GetSubMenu(menu, 1);
  EXPECT_EQ(Texts(view),
            (std::vector<std::u16string>{u"-", u"Add New Pane", u"Settings", u"-", u"About"}));
  EXPECT_EQ(Texts(tools), (std::vector<std::u16string>{u"Power Off", u"Display Off", u"Soft Reset",
                                                       u"Stop All", u"-", u"Exit"}));
  // The separator's id is 0.
  const UINT tool_ids[] = {40045, 40046, 40039, 40048, 0, 40023};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(Item(tools, i).id, tool_ids[i]);
  EXPECT_TRUE(DestroyMenu(menu));

  EXPECT_EQ(LoadMenuW(module, MAKEINTRESOURCE(999)), nullptr);
  // Type 4 is RT_MENU. Its one item has text with no terminating zero, so loading fails with
  // ERROR_BAD_FORMAT.
  std::vector<uint8_t> broken =
      restest::ResBuilder().Add(uint16_t{4}, uint16_t{1}, MenuResource({0, 0, 0, 7})).bytes();
  EXPECT_EQ(LoadMenuW(AddModule(broken), MAKEINTRESOURCE(1)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_FORMAT));
}

}  // namespace
