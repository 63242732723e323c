// Destroyed, made-up and foreign menu and window handles, missing items and missing records at
// the menu, menu bar, tray and notification calls: each is refused with the device's failure
// value and last error, and changes nothing.
#include <aygshell.h>
#include <shellapi.h>

#include "shell_fixture.h"
#include "support/refusal_table.h"

namespace {

using shelltest::ShellTest;

// Feeds each bad menu handle, window handle or request to the menu, menu bar, tray and
// notification calls through ExpectRefusals. Each table row gives the call, the failure value it
// must return and the last error it must leave, or kLastErrorUntouched. Checks after each table
// show that a live menu, the title bar and the shell's records are unchanged. This constant is the
// value CheckMenuItem's DWORD failure result takes in the table's comparison.
const int64_t kNoMenu = Returned(static_cast<DWORD>(-1));  // CheckMenuItem's failure

class ShellRefusalTest : public ShellTest {
 protected:
  // A window that a process made and destroyed.
  HWND StaleWindow() {
    // The handle comes from a process that created and destroyed the window, so it was once valid;
    // callers check IsWindow before relying on it.
    HWND made = nullptr;
    RunInProcess([&made] {
      made = CreateWindowExW(0, u"STATIC", u"Gone", WS_VISIBLE, 0, 26, 50, 50, nullptr, nullptr,
                             nullptr, nullptr);
      return DestroyWindow(made) ? 0 : 1;
    });
    return made;
  }
};

// The bad handles are destroyed, made up, and a live window's handle, so a handle of the wrong
// kind must not be taken for a menu.
TEST_F(ShellRefusalTest, BadMenuHandlesAreRefusedByEveryMenuCall) {
  HMENU destroyed = CreatePopupMenu();
  ASSERT_TRUE(DestroyMenu(destroyed));
  HMENU live = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuW(live, MF_STRING, 1, u"One"));
  const struct {
    const char* which;
    HMENU menu;
  } bad_menus[] = {
      {"destroyed", destroyed},
      {"made-up", reinterpret_cast<HMENU>(uintptr_t{0x1234})},
      {"a window", reinterpret_cast<HMENU>(shell().title_bar().window())},
  };
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_ID;
  for (const auto& bad : bad_menus) {
    SCOPED_TRACE(bad.which);
    HMENU m = bad.menu;
    // The MF_POPUP row passes the bad handle as a submenu of a live menu, so the bad argument is
    // checked here too, not only the target.
    ExpectRefusals({
        {REFUSED(DestroyMenu(m)), FALSE, ERROR_INVALID_MENU_HANDLE},
        {REFUSED(InsertMenuW(m, 0, MF_BYPOSITION, 2, u"x")), FALSE, ERROR_INVALID_MENU_HANDLE},
        {REFUSED(AppendMenuW(m, MF_STRING, 2, u"x")), FALSE, ERROR_INVALID_MENU_HANDLE},
        {REFUSED(AppendMenuW(live, MF_POPUP, reinterpret_cast<UINT_PTR>(m), u"Sub")), FALSE,
         ERROR_INVALID_MENU_HANDLE},
        {REFUSED(DeleteMenu(m, 0, MF_BYPOSITION)), FALSE, ERROR_INVALID_MENU_HANDLE},
        {REFUSED(RemoveMenu(m, 0, MF_BYPOSITION)), FALSE, ERROR_INVALID_MENU_HANDLE},
        {REFUSED(CheckMenuItem(m, 0, MF_BYPOSITION | MF_CHECKED)), kNoMenu,
         ERROR_INVALID_MENU_HANDLE},
        {REFUSED(EnableMenuItem(m, 0, MF_BYPOSITION | MF_GRAYED)), -1, ERROR_INVALID_MENU_HANDLE},
        {REFUSED(CheckMenuRadioItem(m, 0, 1, 0, MF_BYPOSITION)), FALSE, ERROR_INVALID_MENU_HANDLE},
        {REFUSED(GetSubMenu(m, 0)), 0, ERROR_INVALID_MENU_HANDLE},
        {REFUSED(GetMenuItemCount(m)), -1, ERROR_INVALID_MENU_HANDLE},
        {REFUSED(GetMenuItemInfoW(m, 0, TRUE, &info)), FALSE, ERROR_INVALID_MENU_HANDLE},
    });
  }
  // The refused MF_POPUP append added nothing to the live menu.
  EXPECT_EQ(GetMenuItemCount(live), 1) << "the live menu is as it was";
  // DestroyMenu on a window's handle must not destroy the window.
  EXPECT_TRUE(IsWindow(shell().title_bar().window()));
}

TEST_F(ShellRefusalTest, MissingItemsAndBadMenuRequestsAreRefused) {
  HMENU live = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuW(live, MF_STRING, 1, u"One"));
  ASSERT_TRUE(AppendMenuW(live, MF_STRING, 2, u"Two"));
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_ID;
  // A copy with cbSize 0 and an otherwise valid request, so a bad struct size is refused as an
  // invalid parameter and not as a missing item.
  MENUITEMINFOW unsized = info;
  unsized.cbSize = 0;
  // CheckMenuRadioItem with first 1 past last 0 is a bad range rather than a missing item, and a
  // menu appended as its own submenu is refused.
  ExpectRefusals({
      {REFUSED(GetMenuItemInfoW(live, 99, FALSE, &info)), FALSE, ERROR_MENU_ITEM_NOT_FOUND},
      {REFUSED(GetMenuItemInfoW(live, 0, TRUE, &unsized)), FALSE, ERROR_INVALID_PARAMETER},
      {REFUSED(DeleteMenu(live, 99, MF_BYCOMMAND)), FALSE, ERROR_MENU_ITEM_NOT_FOUND},
      {REFUSED(RemoveMenu(live, 5, MF_BYPOSITION)), FALSE, ERROR_MENU_ITEM_NOT_FOUND},
      {REFUSED(CheckMenuItem(live, 99, MF_BYCOMMAND)), kNoMenu, ERROR_MENU_ITEM_NOT_FOUND},
      {REFUSED(EnableMenuItem(live, 5, MF_BYPOSITION)), -1, ERROR_MENU_ITEM_NOT_FOUND},
      {REFUSED(CheckMenuRadioItem(live, 1, 99, 1, MF_BYCOMMAND)), FALSE, ERROR_MENU_ITEM_NOT_FOUND},
      {REFUSED(CheckMenuRadioItem(live, 1, 0, 1, MF_BYPOSITION)), FALSE, ERROR_INVALID_PARAMETER},
      {REFUSED(AppendMenuW(live, MF_POPUP, reinterpret_cast<UINT_PTR>(live), u"Me")), FALSE,
       ERROR_INVALID_PARAMETER},
      {REFUSED(GetSubMenu(live, 5)), 0, kLastErrorUntouched},  // no submenu there: no error
      {REFUSED(LoadMenuW(kernel::FromValue<HINSTANCE>(0x1234), MAKEINTRESOURCE(102))), 0,
       ERROR_INVALID_HANDLE},
  });
  EXPECT_EQ(GetMenuItemCount(live), 2);
}

// The owner window is already gone, and the notification calls report failure through their return
// value, leaving the last error alone.
TEST_F(ShellRefusalTest, GoneOwnersAndMissingRecordsAreRefusedByTheTrayBarAndNotifications) {
  HWND gone = StaleWindow();
  ASSERT_NE(gone, nullptr);
  ASSERT_FALSE(IsWindow(gone));
  NOTIFYICONDATAW icon{};
  icon.cbSize = sizeof(icon);
  icon.hWnd = gone;
  icon.uID = 1;
  SHMENUBARINFO bar{};
  bar.cbSize = sizeof(bar);
  bar.hwndParent = gone;
  bar.dwFlags = SHCMBF_EMPTYBAR;
  // This class id was never added, so removing it finds nothing.
  const CLSID clsid = {
      0x7a3c51e2, 0x94d0, 0x4b6f, {0x8e, 0x21, 0x5c, 0x0f, 0xb3, 0x6a, 0xd9, 0x47}};
  ExpectRefusals({
      {REFUSED(Shell_NotifyIcon(NIM_ADD, &icon)), FALSE, ERROR_INVALID_WINDOW_HANDLE},
      {REFUSED(Shell_NotifyIcon(NIM_DELETE, &icon)), FALSE, ERROR_INVALID_WINDOW_HANDLE},
      {REFUSED(Shell_NotifyIcon(NIM_ADD, nullptr)), FALSE, ERROR_INVALID_PARAMETER},
      {REFUSED(Shell_NotifyIcon(NIM_DELETE + 1, &icon)), FALSE, ERROR_INVALID_PARAMETER},
      {REFUSED(SHCreateMenuBar(&bar)), FALSE, ERROR_INVALID_WINDOW_HANDLE},
      {REFUSED(SHCreateMenuBar(nullptr)), FALSE, ERROR_INVALID_PARAMETER},
      {REFUSED(SHNotificationAdd(nullptr)), ERROR_INVALID_PARAMETER, kLastErrorUntouched},
      {REFUSED(SHNotificationRemove(nullptr, 1)), ERROR_INVALID_PARAMETER, kLastErrorUntouched},
      {REFUSED(SHNotificationRemove(&clsid, 1)), ERROR_NOT_FOUND, kLastErrorUntouched},
  });
  // None of the refused calls left a tray icon, a menu bar or a notification behind.
  EXPECT_TRUE(shell().tray().icons().empty());
  EXPECT_TRUE(shell().DumpMenuBar().is_null());
  EXPECT_TRUE(shell().DumpNotifications().empty());
}

}  // namespace
