// Menus: making and changing a popup menu (appending, inserting by position and by command,
// deleting and removing), the previous state CheckMenuItem and EnableMenuItem answer, radio
// items, what GetMenuItemInfoW reads back, and TrackPopupMenuEx answered by keys.
#include <windows.h>

#include "api_checks.h"

#ifdef VELLORAN_DESKTOP
// The suite asks the desktop's own calls: the program's layer, which gives some of them their
// device meaning, is not linked into it.
#undef CreateWindowExW
#undef SetForegroundWindow
#endif

namespace menu_checks {

enum { kOpen = 101, kClose = 102, kRename = 103, kCopy = 104, kSub = 110 };

// One item as GetMenuItemInfoW reads it: its text and its id in brackets, "-" for a separator,
// ">" and its text for a submenu; "*" when checked, "o" when it is a checked radio item, "~" when
// grey.
void DescribeItem(HMENU menu, UINT position, WCHAR* out, size_t size) {
  WCHAR text[32] = {0};
  MENUITEMINFOW info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_TYPE | MIIM_ID | MIIM_STATE | MIIM_SUBMENU;
  info.dwTypeData = text;
  info.cch = 32;
  if (!GetMenuItemInfoW(menu, position, TRUE, &info)) {
    ApiJoin(out, size, TEXT("?"), NULL);
    return;
  }
  const WCHAR* state = (info.fState & MFS_CHECKED)
                           ? ((info.fType & MFT_RADIOCHECK) ? TEXT("o") : TEXT("*"))
                           : TEXT("");
  const WCHAR* grey = (info.fState & MFS_GRAYED) ? TEXT("~") : TEXT("");
  if (info.fType & MFT_SEPARATOR)
    wsprintfW(out, TEXT("-"));
  else if (info.hSubMenu)
    wsprintfW(out, TEXT(">%s%s%s"), text, state, grey);
  else
    wsprintfW(out, TEXT("%s(%u)%s%s"), text, info.wID, state, grey);
}

// The whole menu, its items separated by "|".
void Describe(HMENU menu, WCHAR* out, size_t size) {
  out[0] = 0;
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    WCHAR item[64], joined[512];
    DescribeItem(menu, (UINT)i, item, 64);
    ApiJoin(joined, 512, out, i ? TEXT("|") : NULL);
    ApiJoin(out, size, joined, item);
  }
}

#define CHECK_MENU(menu, expected)    \
  do {                                \
    WCHAR described_[512];            \
    Describe(menu, described_, 512);  \
    CHECK_TEXT(described_, expected); \
  } while (0)

void Building() {
  HMENU menu = CreatePopupMenu();
  CHECK_TRUE(menu != NULL);
  CHECK_EQ(GetMenuItemCount(menu), 0);
  CHECK_EQ(AppendMenuW(menu, MF_STRING, kOpen, TEXT("Open")), TRUE);
  CHECK_EQ(AppendMenuW(menu, MF_SEPARATOR, 0, NULL), TRUE);
  CHECK_EQ(AppendMenuW(menu, MF_STRING, kClose, TEXT("Close")), TRUE);
  CHECK_EQ(GetMenuItemCount(menu), 3);
  CHECK_MENU(menu, TEXT("Open(101)|-|Close(102)"));

  CHECK_EQ(InsertMenuW(menu, 1, MF_BYPOSITION | MF_STRING, kRename, TEXT("Rename")), TRUE);
  CHECK_EQ(InsertMenuW(menu, kClose, MF_BYCOMMAND | MF_STRING, kCopy, TEXT("Copy")), TRUE);
  CHECK_MENU(menu, TEXT("Open(101)|Rename(103)|-|Copy(104)|Close(102)"));
  // A position past the end appends.
  CHECK_EQ(InsertMenuW(menu, 99, MF_BYPOSITION | MF_STRING, 105, TEXT("Last")), TRUE);
  // So does a command that no item has.
  CHECK_EQ(InsertMenuW(menu, 999, MF_BYCOMMAND | MF_STRING, 106, TEXT("Nowhere")), TRUE);
  CHECK_MENU(menu, TEXT("Open(101)|Rename(103)|-|Copy(104)|Close(102)|Last(105)|Nowhere(106)"));
  CHECK_EQ(DeleteMenu(menu, 106, MF_BYCOMMAND), TRUE);

  CHECK_EQ(DeleteMenu(menu, kRename, MF_BYCOMMAND), TRUE);
  CHECK_EQ(DeleteMenu(menu, 4, MF_BYPOSITION), TRUE);
  CHECK_EQ(DeleteMenu(menu, kRename, MF_BYCOMMAND), FALSE);
  CHECK_EQ(RemoveMenu(menu, 9, MF_BYPOSITION), FALSE);
  CHECK_MENU(menu, TEXT("Open(101)|-|Copy(104)|Close(102)"));

  // RemoveMenu leaves the submenu it takes out; DeleteMenu destroys it.
  HMENU sub = CreatePopupMenu();
  AppendMenuW(sub, MF_STRING, 111, TEXT("Inner"));
  CHECK_EQ(AppendMenuW(menu, MF_POPUP, (UINT_PTR)sub, TEXT("More")), TRUE);
  CHECK_MENU(menu, TEXT("Open(101)|-|Copy(104)|Close(102)|>More"));
  CHECK_EQ(RemoveMenu(menu, 4, MF_BYPOSITION), TRUE);
  CHECK_EQ(GetMenuItemCount(sub), 1);
  CHECK_EQ(AppendMenuW(menu, MF_POPUP, (UINT_PTR)sub, TEXT("More")), TRUE);
  CHECK_EQ(DeleteMenu(menu, 4, MF_BYPOSITION), TRUE);
  // Wine sets no last error for a menu handle that is gone: the answers alone are compared.
  CHECK_EQ(GetMenuItemCount(sub), -1);
  CHECK_EQ(DestroyMenu(menu), TRUE);
  CHECK_EQ(DestroyMenu(menu), FALSE);
}

// CheckMenuItem and EnableMenuItem answer the state the item had, or -1 for no such item.
void States() {
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, kOpen, TEXT("Open"));
  AppendMenuW(menu, MF_STRING, kClose, TEXT("Close"));
  struct {
    const WCHAR* name;
    DWORD (*call)(HMENU);
    DWORD previous;
  } const rows[] = {
      {TEXT("check"), [](HMENU m) { return CheckMenuItem(m, kOpen, MF_CHECKED); }, MF_UNCHECKED},
      {TEXT("check again"), [](HMENU m) { return CheckMenuItem(m, kOpen, MF_CHECKED); },
       MF_CHECKED},
      {TEXT("uncheck"), [](HMENU m) { return CheckMenuItem(m, kOpen, MF_UNCHECKED); }, MF_CHECKED},
      {TEXT("check by position"),
       [](HMENU m) { return CheckMenuItem(m, 1, MF_BYPOSITION | MF_CHECKED); }, MF_UNCHECKED},
      {TEXT("check missing"), [](HMENU m) { return CheckMenuItem(m, 999, MF_CHECKED); }, (DWORD)-1},
      {TEXT("grey"), [](HMENU m) { return (DWORD)EnableMenuItem(m, kClose, MF_GRAYED); },
       MF_ENABLED},
      {TEXT("disable"), [](HMENU m) { return (DWORD)EnableMenuItem(m, kClose, MF_DISABLED); },
       MF_GRAYED},
      {TEXT("enable"), [](HMENU m) { return (DWORD)EnableMenuItem(m, kClose, MF_ENABLED); },
       MF_DISABLED},
      {TEXT("grey by position"),
       [](HMENU m) { return (DWORD)EnableMenuItem(m, 0, MF_BYPOSITION | MF_GRAYED); }, MF_ENABLED},
      {TEXT("enable missing"), [](HMENU m) { return (DWORD)EnableMenuItem(m, 999, MF_ENABLED); },
       (DWORD)-1},
  };
  for (const auto& row : rows) {
    ApiCheckCase(row.name);
    CHECK_EQ(row.call(menu), row.previous);
  }
  ApiCheckCase(NULL);
  CHECK_MENU(menu, TEXT("Open(101)~|Close(102)*"));
  DestroyMenu(menu);
}

void RadioItems() {
  HMENU menu = CreatePopupMenu();
  for (UINT id = 201; id <= 204; ++id) {
    WCHAR text[8];
    wsprintfW(text, TEXT("R%u"), id - 200);
    AppendMenuW(menu, MF_STRING, id, text);
  }
  CheckMenuItem(menu, 204, MF_CHECKED);
  CHECK_EQ(CheckMenuRadioItem(menu, 201, 203, 202, MF_BYCOMMAND), TRUE);
  CHECK_MENU(menu, TEXT("R1(201)|R2(202)o|R3(203)|R4(204)*"));
  CHECK_EQ(CheckMenuRadioItem(menu, 0, 2, 2, MF_BYPOSITION), TRUE);
  CHECK_MENU(menu, TEXT("R1(201)|R2(202)|R3(203)o|R4(204)*"));
  CHECK_EQ(CheckMenuRadioItem(menu, 201, 203, 999, MF_BYCOMMAND), FALSE);
  DestroyMenu(menu);
}

// The text an item holds: its length alone, cut to the buffer, and nothing for a separator.
void ItemTexts() {
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, kOpen, TEXT("&Open file"));
  AppendMenuW(menu, MF_SEPARATOR, 0, NULL);
  MENUITEMINFOW info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_TYPE;
  info.dwTypeData = NULL;
  CHECK_EQ(GetMenuItemInfoW(menu, kOpen, FALSE, &info), TRUE);
  CHECK_EQ(info.fType, MFT_STRING);
  CHECK_EQ(info.cch, 10);
  struct {
    UINT size;
    const WCHAR* text;
    UINT cch;
  } const reads[] = {{32, TEXT("&Open file"), 10},
                     {11, TEXT("&Open file"), 10},
                     {10, TEXT("&Open fil"), 9},
                     {4, TEXT("&Op"), 3}};
  for (const auto& row : reads) {
    WCHAR name[16];
    wsprintfW(name, TEXT("size %u"), row.size);
    ApiCheckCase(name);
    WCHAR text[32] = TEXT("#####");
    info.dwTypeData = text;
    info.cch = row.size;
    CHECK_EQ(GetMenuItemInfoW(menu, 0, TRUE, &info), TRUE);
    CHECK_TEXT(text, row.text);
    CHECK_EQ(info.cch, row.cch);
  }
  ApiCheckCase(NULL);
  WCHAR text[8] = TEXT("#");
  info.dwTypeData = text;
  info.cch = 8;
  CHECK_EQ(GetMenuItemInfoW(menu, 1, TRUE, &info), TRUE);
  CHECK_EQ(info.fType, MFT_SEPARATOR);
  CHECK_EQ(info.cch, 0);
  SetLastError(0);
  CHECK_EQ(GetMenuItemInfoW(menu, 5, TRUE, &info), FALSE);
  CHECK_EQ(GetLastError(), ERROR_MENU_ITEM_NOT_FOUND);
  DestroyMenu(menu);
}

// The menu's owner: a visible window of a class of the checks' own, in front.
HWND MakeOwner() {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(NULL);
  wc.lpszClassName = TEXT("VelloranApiChecksMenuOwner");
  RegisterClassW(&wc);
  HWND owner = CreateWindowExW(0, wc.lpszClassName, TEXT("Owner"), WS_POPUP | WS_VISIBLE, 0, 0, 200,
                               200, NULL, NULL, wc.hInstance, NULL);
  SetForegroundWindow(owner);
  MSG msg;
  for (int i = 0; i < 100 && PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE); ++i) DispatchMessageW(&msg);
  return owner;
}

// The keys are posted to the owner before the menu opens: the menu's loop takes them.
UINT TrackWithKeys(HWND owner, HMENU menu, const UINT* keys, int count) {
  for (int i = 0; i < count; ++i) PostMessageW(owner, WM_KEYDOWN, keys[i], 1);
  return (UINT)TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_NONOTIFY, 20, 20, owner, NULL);
}

void Tracking() {
  HWND owner = MakeOwner();
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 301, TEXT("One"));
  AppendMenuW(menu, MF_SEPARATOR, 0, NULL);
  AppendMenuW(menu, MF_STRING, 302, TEXT("Two"));
  AppendMenuW(menu, MF_STRING, 303, TEXT("Three"));
  struct {
    const WCHAR* name;
    UINT keys[4];
    int count;
    UINT chosen;
  } const rows[] = {
      {TEXT("first"), {VK_DOWN, VK_RETURN}, 2, 301},
      {TEXT("over the separator"), {VK_DOWN, VK_DOWN, VK_RETURN}, 3, 302},
      {TEXT("up wraps to the last"), {VK_UP, VK_RETURN}, 2, 303},
      {TEXT("escape"), {VK_DOWN, VK_ESCAPE}, 2, 0},
  };
  for (const auto& row : rows) {
    ApiCheckCase(row.name);
    CHECK_EQ(TrackWithKeys(owner, menu, row.keys, row.count), row.chosen);
  }
  ApiCheckCase(NULL);
  // A menu that is not one fails at once.
  DestroyMenu(menu);
  SetLastError(0);
  CHECK_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 20, 20, owner, NULL), FALSE);
  CHECK_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
  DestroyWindow(owner);
  UnregisterClassW(TEXT("VelloranApiChecksMenuOwner"), GetModuleHandleW(NULL));
}

}  // namespace menu_checks

void ApiChecksMenus(void) {
  using namespace menu_checks;
  Building();
  States();
  RadioItems();
  ItemTexts();
  Tracking();
}
