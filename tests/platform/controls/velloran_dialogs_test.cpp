// Velloran's own dialog templates, made from its compiled resources.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "gdi/gdi.h"
#include "kernel/text.h"
#include "resources/resource.h"
#include "wm/wm.h"

namespace {

struct Expected {
  int id;
  const char16_t* class_name;
  RECT screen;  // from the template's dialog units at 7 x 13 pixels per 4 x 8 units
};

TEST_F(DialogTest, ProgramSettingsTemplateMakesItsControlsInPixels) {
  HWND dialog = OpenVelloran(IDD_PROGRAM_SETTINGS, nullptr, 77);
  ASSERT_NE(dialog, nullptr);
  RECT r;
  GetWindowRect(dialog, &r);
  EXPECT_EQ(r.right - r.left, 238);  // 136 units
  EXPECT_EQ(r.bottom - r.top, 236);  // 145 units
  WCHAR class_name[32];
  GetClassNameW(dialog, class_name, 32);
  EXPECT_EQ(std::u16string(class_name), u"Dialog");
  EXPECT_TRUE(IsWindowVisible(dialog));
  EXPECT_NE(GetWindowLongW(dialog, GWL_STYLE) & WS_POPUP, 0);

  const Expected controls[] = {
      {IDC_HEADING, u"STATIC", {16, 10, 230, 28}},
      // The arrows sit at the field's right edge, taking their width from it.
      {IDC_REFRESH_SECONDS, u"EDIT", {100, 39, 121, 59}},
      {IDC_UPDOWN, u"msctls_updown32", {120, 39, 139, 59}},
      {IDC_RUN_AT_SOFT_RESET, u"BUTTON", {16, 65, 230, 81}},
      {IDC_MINIMIZE_ALL_MODE, u"BUTTON", {37, 171, 212, 187}},
      {IDC_HIDE_TRAY_ICON, u"BUTTON", {16, 187, 230, 203}},
  };
  // "System" at 8 points: a regular-weight font 11 pixels high that every control shares.
  auto font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
  LOGFONTW described{};
  ASSERT_EQ(GetObjectW(font, sizeof(described), &described), static_cast<int>(sizeof(described)));
  EXPECT_EQ(described.lfHeight, -11);
  EXPECT_EQ(described.lfWeight, FW_NORMAL);
  for (const Expected& e : controls) {
    SCOPED_TRACE(e.id);
    HWND control = GetDlgItem(dialog, e.id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(GetDlgCtrlID(control), e.id);
    GetClassNameW(control, class_name, 32);
    EXPECT_EQ(std::u16string(class_name), e.class_name);
    GetWindowRect(control, &r);
    EXPECT_EQ(r.left, e.screen.left);
    EXPECT_EQ(r.top, e.screen.top);
    EXPECT_EQ(r.right, e.screen.right);
    EXPECT_EQ(r.bottom, e.screen.bottom);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), font);
    EXPECT_TRUE(GetWindowLongW(control, GWL_STYLE) & WS_CHILD);
  }
  wm::Window* w = device().wm().Get(dialog);
  EXPECT_EQ(w->children.size(), 13u);
  EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_MINIMIZE_ALL_MODE)), u"\"Minimize All\" Mode");
}

TEST_F(DialogTest, InitDialogComesOnceTheControlsExist) {
  HWND dialog = OpenVelloran(IDD_PROGRAM_SETTINGS, nullptr, 77);
  ASSERT_NE(dialog, nullptr);
  // WM_INITDIALOG is the first message the procedure sees (the text set during it comes back
  // as EN_CHANGE before the procedure returns).
  ASSERT_FALSE(log().empty());
  std::vector<DialogMessage> init = Logged(WM_INITDIALOG);
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0].state, 1);
  EXPECT_EQ(reinterpret_cast<HWND>(init[0].wParam), GetDlgItem(dialog, IDC_REFRESH_SECONDS));
  EXPECT_EQ(init[0].lParam, 77);
  for (const DialogMessage& m : log()) {
    if (m.message == WM_INITDIALOG) break;
    EXPECT_EQ(m.message, static_cast<UINT>(WM_COMMAND));
  }
  // It returned TRUE: the first tab stop has the focus, its text selected.
  HWND edit = GetDlgItem(dialog, IDC_REFRESH_SECONDS);
  EXPECT_EQ(GetFocus(), edit);
  DWORD start = 9, end = 9;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 1u);
  EXPECT_EQ(GetActiveWindow(), dialog);
}

TEST_F(DialogTest, LauncherTemplateStaysHiddenAndEmpty) {
  HWND dialog = OpenVelloran(IDD_LAUNCHER);
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(IsWindowVisible(dialog));
  EXPECT_EQ(GetWindow(dialog, GW_CHILD), nullptr);
  RECT r;
  GetWindowRect(dialog, &r);
  EXPECT_EQ(r.right - r.left, 208);  // 119 units
  EXPECT_EQ(r.bottom - r.top, 37);   // 23 units
  EXPECT_EQ(Logged(WM_INITDIALOG).size(), 1u);
}

TEST_F(DialogTest, DialogIsPlacedInItsOwnersClientAreaAndOwnedByIt) {
  HINSTANCE module = VelloranModule();
  HWND owner = nullptr;
  HWND dialog = Open([&] {
    owner = CreateWindowExW(0, u"STATIC", u"Owner", WS_VISIBLE, 0, 26, 240, 268, nullptr, nullptr,
                            nullptr, nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCE(IDD_LAUNCHER), RT_DIALOG);
    auto t = static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(module, found)));
    return CreateDialogIndirectParamW(module, t, owner, RecordingProc, 0);
  });
  ASSERT_NE(dialog, nullptr);
  RECT r;
  GetWindowRect(dialog, &r);
  EXPECT_EQ(r.top, 26);
  EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
  DWORD dialog_pid = 0, owner_pid = 0;
  GetWindowThreadProcessId(dialog, &dialog_pid);
  GetWindowThreadProcessId(owner, &owner_pid);
  EXPECT_EQ(dialog_pid, owner_pid);  // the caller's process
}

TEST_F(DialogTest, EveryTemplateOfTheProgramCanBeMade) {
  for (WORD id : {IDD_ABOUT, IDD_PROGRAM_SETTINGS, IDD_LAUNCHER, IDD_PANE_SETTINGS, IDD_ADD_ICON}) {
    SCOPED_TRACE(id);
    HWND dialog = OpenVelloran(id);
    EXPECT_NE(dialog, nullptr);
    if (dialog) RunInProcess([dialog] { return DestroyWindow(dialog) ? 0 : 1; });
  }
}

// The room a control gives its text: a check box or radio button loses its mark's width; an
// owner-drawn button, an icon or a control of another class has no text of its own to fit.
int TextRoom(HWND control, const std::u16string& class_name, int width) {
  LONG style = GetWindowLongW(control, GWL_STYLE);
  if (class_name == u"STATIC") return (style & SS_ICON) == SS_ICON ? 0 : width;
  if (class_name != u"BUTTON") return 0;
  switch (style & 0x0F) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON: return width - 4;  // inside the frames
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return width - (11 * GetSystemMetrics(SM_CXICON) / 32 + 5);
    default: return 0;
  }
}

TEST_F(DialogTest, EveryLabelOfTheProgramsDialogsShowsWhole) {
  for (WORD id : {IDD_ABOUT, IDD_PROGRAM_SETTINGS, IDD_PANE_SETTINGS, IDD_ADD_ICON}) {
    SCOPED_TRACE(id);
    HWND dialog = OpenVelloran(id);
    ASSERT_NE(dialog, nullptr);
    for (HWND control : device().wm().Get(dialog)->children) {
      std::u16string text = TextOf(control);
      WCHAR class_name[32];
      GetClassNameW(control, class_name, 32);
      RECT client;
      GetClientRect(control, &client);
      int room = TextRoom(control, class_name, client.right);
      if (text.empty() || room <= 0) continue;
      SCOPED_TRACE(kernel::Utf8(text));
      HDC dc = GetDC(control);
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
      int lines = 0, line_height = 0;
      for (size_t start = 0; start <= text.size(); ++lines) {
        size_t end = std::min(text.find(u'\n', start), text.size());
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str() + start, static_cast<int>(end - start), &size);
        EXPECT_LE(size.cx, room);
        line_height = size.cy;
        start = end + 1;
      }
      EXPECT_LE(lines * line_height, client.bottom);
      ReleaseDC(control, dc);
    }
    RunInProcess([dialog] { return DestroyWindow(dialog) ? 0 : 1; });
  }
}

// The refresh rate's largest values have three digits: typed into the narrow field beside its
// arrows, they are drawn whole, in a rectangle inside the field's frame that holds them.
TEST_F(DialogTest, RefreshRateFieldShowsThreeDigitsWhole) {
  HWND dialog = OpenVelloran(IDD_PROGRAM_SETTINGS);
  ASSERT_NE(dialog, nullptr);
  HWND edit = GetDlgItem(dialog, IDC_REFRESH_SECONDS);
  device().input().Text(u"120");
  kernel().Settle();
  ASSERT_EQ(TextOf(edit), u"120");
  device().gdi().ClearDrawOps();
  InvalidateRect(edit, nullptr, TRUE);
  UpdateWindow(edit);

  HDC dc = GetDC(edit);
  SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, u"120", 3, &size);
  ReleaseDC(edit, dc);
  RECT client;
  GetClientRect(edit, &client);
  EXPECT_LE(size.cx, client.right - 2) << "wider than the field inside its frame";
  int drawn = 0;
  for (const gdi::DrawOp& op : device().gdi().draw_ops()) {
    if (op.window != edit || op.text != u"120") continue;
    ++drawn;
    EXPECT_LE(size.cx, op.rect.right - op.rect.left);
    EXPECT_GE(op.rect.left, 1);
    EXPECT_LE(op.rect.right, client.right - 1);
  }
  EXPECT_EQ(drawn, 1);
}

TEST_F(DialogTest, AboutShowsTheProgramIconAndReportsTapsOnTheMakersLine) {
  HWND dialog = OpenVelloran(IDD_ABOUT);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN);
  HWND icon = nullptr;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if ((GetWindowLongW(c, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) icon = c;
  ASSERT_NE(icon, nullptr);
  EXPECT_NE(SendMessageW(icon, STM_GETICON, 0, 0), 0);

  TapOn(GetDlgItem(dialog, IDC_MAKER_LINK));
  std::vector<DialogMessage> commands = Logged(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(IDC_MAKER_LINK, STN_CLICKED));
  EXPECT_EQ(reinterpret_cast<HWND>(commands[0].lParam), GetDlgItem(dialog, IDC_MAKER_LINK));
  // A static without SS_NOTIFY says nothing.
  TapOn(GetDlgItem(dialog, IDC_VERSION));
  EXPECT_EQ(Logged(WM_COMMAND).size(), 1u);
}

TEST_F(DialogTest, ClosingAboutReleasesTheIconItLoaded) {
  size_t before = device().gdi().LiveIcons();
  HWND dialog = OpenVelloran(IDD_ABOUT);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(device().gdi().LiveIcons(), before + 1);
  RunInProcess([dialog] { return DestroyWindow(dialog) ? 0 : 1; });
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_EQ(device().gdi().LiveIcons(), before);
}

TEST_F(DialogTest, CheckBoxTapTogglesBeforeTheDialogHears) {
  HWND dialog = OpenVelloran(IDD_PROGRAM_SETTINGS);
  ASSERT_NE(dialog, nullptr);
  log().clear();
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_CONFIRM_POWER_OFF), 0u);
  TapOn(GetDlgItem(dialog, IDC_CONFIRM_POWER_OFF));
  TapOn(GetDlgItem(dialog, IDC_CONFIRM_POWER_OFF));
  std::vector<DialogMessage> commands = Logged(WM_COMMAND);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(IDC_CONFIRM_POWER_OFF, BN_CLICKED));
  EXPECT_EQ(commands[0].state, 1);
  EXPECT_EQ(commands[1].state, 0);

  EXPECT_TRUE(CheckDlgButton(dialog, IDC_HIDE_TRAY_ICON, BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_HIDE_TRAY_ICON), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_HIDE_TRAY_ICON, BM_GETCHECK, 0, 0), BST_CHECKED);
  CheckDlgButton(dialog, IDC_HIDE_TRAY_ICON, BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_HIDE_TRAY_ICON), 0u);
  EXPECT_EQ(Logged(WM_COMMAND).size(), 2u);  // setting a mark is no click
}

TEST_F(DialogTest, NumberFieldTakesDigitsOnly) {
  HWND dialog = OpenVelloran(IDD_PROGRAM_SETTINGS);
  ASSERT_NE(dialog, nullptr);
  HWND edit = GetDlgItem(dialog, IDC_REFRESH_SECONDS);
  log().clear();
  // The field holds "5", all selected: typing replaces it.
  device().input().Text(u"1a2");
  kernel().Settle();
  EXPECT_EQ(TextOf(edit), u"12");
  std::vector<DialogMessage> changes = Logged(WM_COMMAND);
  ASSERT_EQ(changes.size(), 2u);  // the refused letter changed nothing
  EXPECT_EQ(changes[0].wParam, MAKEWPARAM(IDC_REFRESH_SECONDS, EN_CHANGE));

  device().input().Key(VK_BACK);
  kernel().Settle();
  EXPECT_EQ(TextOf(edit), u"1");
  BOOL translated = FALSE;
  EXPECT_EQ(GetDlgItemInt(dialog, IDC_REFRESH_SECONDS, &translated, FALSE), 1u);
  EXPECT_TRUE(translated);

  SendMessageW(edit, EM_LIMITTEXT, 3, 0);
  device().input().Text(u"2345");
  kernel().Settle();
  EXPECT_EQ(TextOf(edit), u"123");
}

TEST_F(DialogTest, TabKeyMovesTheFocusThroughTheTabStops) {
  HWND dialog = OpenVelloran(IDD_PROGRAM_SETTINGS);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(GetFocus(), GetDlgItem(dialog, IDC_REFRESH_SECONDS));
  device().input().Key(VK_TAB);
  kernel().Settle();
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_RUN_AT_SOFT_RESET));
  device().input().Key(VK_SPACE);  // the space bar clicks the focused check box
  kernel().Settle();
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RUN_AT_SOFT_RESET), static_cast<UINT>(BST_CHECKED));
  // The tab character never reaches a control.
  EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_REFRESH_SECONDS)), u"5");
}

TEST_F(DialogTest, OwnerDrawnButtonsAreDrawnByTheDialog) {
  HWND dialog = OpenVelloran(IDD_ADD_ICON);
  ASSERT_NE(dialog, nullptr);
  kernel().Settle();
  std::vector<DialogMessage> draws = Logged(WM_DRAWITEM);
  bool folder = false;
  for (const DialogMessage& d : draws) {
    EXPECT_EQ(d.item.CtlType, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(d.item.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_EQ(d.wParam, d.item.CtlID);
    if (d.item.CtlID == IDC_FOLDER_BUTTON) {
      folder = true;
      EXPECT_EQ(d.item.hwndItem, GetDlgItem(dialog, IDC_FOLDER_BUTTON));
      EXPECT_EQ(d.item.rcItem.right, 86);   // 49 units
      EXPECT_EQ(d.item.rcItem.bottom, 18);  // 11 units
    }
  }
  EXPECT_TRUE(folder);
  TapOn(GetDlgItem(dialog, IDC_FOLDER_BUTTON));
  std::vector<DialogMessage> commands = Logged(WM_COMMAND);
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands.back().wParam, MAKEWPARAM(IDC_FOLDER_BUTTON, BN_CLICKED));
}

TEST_F(DialogTest, StaticTextTakesTheColoursTheDialogGives) {
  HWND dialog = OpenVelloran(IDD_PROGRAM_SETTINGS);
  ASSERT_NE(dialog, nullptr);
  kernel().Settle();
  HWND heading = GetDlgItem(dialog, IDC_HEADING);
  COLORREF heading_colour = CLR_INVALID, label_colour = CLR_INVALID;
  for (const gdi::DrawOp& op : device().gdi().draw_ops()) {
    if (op.op != "DrawText") continue;
    if (op.window == heading) heading_colour = op.colour;
    if (op.text == u"sec.") label_colour = op.colour;
  }
  EXPECT_EQ(heading_colour, RGB(0, 0, 255));
  EXPECT_EQ(label_colour, RGB(0, 0, 0));
  // Where no control lies, the dialog is white.
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetPixel(screen, 3, 230), RGB(255, 255, 255));
  ReleaseDC(nullptr, screen);
}

}  // namespace

namespace {

TEST_F(DialogTest, DialogMadeWhereAnotherWasDestroyedShowsEveryControl) {
  HINSTANCE module = VelloranModule();
  auto make = [module](WORD id) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCE(id), RT_DIALOG);
    auto t = static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(module, found)));
    return CreateDialogIndirectParamW(module, t, nullptr, RecordingProc, 0);
  };
  // The second dialog's controls take handles the first one's left.
  HWND dialog = Open([=] {
    DestroyWindow(make(IDD_ABOUT));
    return make(IDD_PANE_SETTINGS);
  });
  ASSERT_NE(dialog, nullptr);
  kernel().Settle();
  // Every control is drawn after the dialog's background last was.
  const std::vector<gdi::DrawOp>& ops = device().gdi().draw_ops();
  auto last_op_of = [&](HWND window) {
    int last = -1;
    for (size_t i = 0; i < ops.size(); ++i)
      if (ops[i].window == window) last = static_cast<int>(i);
    return last;
  };
  int background = last_op_of(dialog);
  ASSERT_GE(background, 0);
  for (HWND control : device().wm().Get(dialog)->children) {
    SCOPED_TRACE(GetDlgCtrlID(control));
    EXPECT_GT(last_op_of(control), background);
  }
}

}  // namespace
