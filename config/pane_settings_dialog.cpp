#include "config/pane_settings_dialog.h"

#include <windows.h>

#include <aygshell.h>
#include <stdio.h>

#include "app/app_state.h"
#include "app/dialog_templates.h"
#include "app/menu_bar.h"
#include "app/pane_commands.h"
#include "app/shell_services.h"
#include "config/item_storage.h"
#include "config/settings_dialog_common.h"
#include "launcher/launch.h"
#include "resources/resource.h"

namespace {

constexpr int MostPaneLines = 10;  // the arrows' range; the screen may hold fewer
constexpr int HeadingUnits = 32;
constexpr int QuestionUnits = 96;

// The pane the dialog edits, kept on the dialog: the current pane when it opened.
DWORD PaneOf(HWND dialog) {
  return static_cast<DWORD>(GetWindowLongPtrW(dialog, DWLP_USER));
}

BOOL OnInit(HWND dialog) {
  DWORD pane = AppState.Settings.CurrentPane;
  SetWindowLongPtrW(dialog, DWLP_USER, static_cast<LONG_PTR>(pane));
  InitFullScreenDialog(dialog);
  AppState.PaneDeleted = 0;
  WCHAR heading[HeadingUnits];
  _snwprintf(heading, HeadingUnits, TEXT("Settings for pane %d"), static_cast<int>(pane) + 1);
  heading[HeadingUnits - 1] = 0;
  SetDlgItemTextW(dialog, IDC_HEADING, heading);
  SetHeadingFont(dialog);
  SetDlgItemInt(dialog, IDC_PANE_LINES, static_cast<UINT>(AppState.Settings.PaneLines[pane]),
                FALSE);
  // The title field takes no more than a title slot keeps.
  SendDlgItemMessageW(dialog, IDC_PANE_TITLE, EM_LIMITTEXT, PaneTitleMaxChars - 1, 0);
  SetDlgItemTextW(dialog, IDC_PANE_TITLE, AppState.Settings.PaneTitles[pane]);
  PrepareArrows(dialog, 0, MostPaneLines);
  ShowWindow(dialog, SW_SHOW);
  // The focus starts in the title, not on the default button, so that a key pressed at once
  // types rather than deletes the pane.
  HWND title = GetDlgItem(dialog, IDC_PANE_TITLE);
  SetFocus(title);
  SendMessageW(title, EM_SETSEL, 0, -1);
  return FALSE;
}

// Pane `pane` goes; the panes after it move up one place with their item lists, titles and
// heights, and its emptied list becomes the last slot's, so every list is still owned once.
void RemovePane(DWORD pane) {
  Settings& settings = AppState.Settings;
  DWORD count = settings.PaneCount;
  ItemList* emptied = AppState.PaneLists[pane];
  ClearItemList(emptied);
  for (DWORD i = pane; i + 1 < count; i++) {
    AppState.PaneLists[i] = AppState.PaneLists[i + 1];
    SetPaneTitle(&settings, static_cast<int>(i), settings.PaneTitles[i + 1]);
    settings.PaneLines[i] = settings.PaneLines[i + 1];
  }
  AppState.PaneLists[count - 1] = emptied;
  HideMenuBarButton(IDM_PANE_FIRST + count - 1, TRUE);
  settings.PaneCount = count - 1;
  SelectPane(0);
  // The stored lists follow the new numbering at once, so that a reset before the program
  // ends does not give a pane another pane's items.
  for (int i = 0; i < MaxPanes; i++) SaveItemList(AppState.PaneLists[i], TEXT("L"), i);
}

// A pane that holds icons goes only when the person says so; the question names the pane and
// the icons that go with it, and "No" (also the default answer) keeps everything.
BOOL ConfirmPaneDelete(HWND dialog, DWORD pane) {
  const ItemList* items = AppState.PaneLists[pane];
  UINT count = items != NULL ? ItemCount(items) : 0;
  if (count == 0) return TRUE;
  WCHAR text[QuestionUnits];
  _snwprintf(text, QuestionUnits, TEXT("Delete the pane \"%s\" and its %u %s?"),
             AppState.Settings.PaneTitles[pane], count, count == 1 ? TEXT("icon") : TEXT("icons"));
  text[QuestionUnits - 1] = 0;
  return MessageBoxW(dialog, text, AppState.WindowTitle,
                     MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void OnDeletePane(HWND dialog) {
  DWORD pane = PaneOf(dialog);
  if (AppState.Settings.PaneCount >= 2) {
    if (!ConfirmPaneDelete(dialog, pane)) return;
    AppState.PaneDeleted = 1;
    RemovePane(pane);
  }
  DestroyWindow(dialog);
}

// The field into the pane's height, held to what the screen takes (0 is kept: no launcher).
void ReadPaneValues(HWND dialog, DWORD pane) {
  Settings& settings = AppState.Settings;
  UINT lines = GetDlgItemInt(dialog, IDC_PANE_LINES, NULL, FALSE);
  UINT limit = static_cast<UINT>(PaneLinesLimit());
  settings.PaneLines[pane] = static_cast<SHORT>(lines < limit ? lines : limit);
  WCHAR title[PaneTitleMaxChars];
  GetDlgItemTextW(dialog, IDC_PANE_TITLE, title, PaneTitleMaxChars);
  SetPaneTitle(&settings, static_cast<int>(pane), title);
}

// The View menu's pane entries, rebuilt for the panes there are now: each goes on top, so the
// last pane is listed first.
void RebuildPaneMenuEntries() {
  HMENU view = GetMenuBarSubMenu(IDM_SETTINGS);
  if (view == NULL) return;
  for (UINT command = IDM_PANE_SETTINGS_FIRST; command <= IDM_PANE_SETTINGS_LAST; command++)
    DeleteMenu(view, command, MF_BYCOMMAND);
  for (DWORD i = 0; i < AppState.Settings.PaneCount; i++)
    InsertPaneMenuEntry(view, static_cast<int>(i));
}

void ApplyOnClose(HWND dialog) {
  DWORD pane = PaneOf(dialog);
  if (!AppState.PaneDeleted && pane < AppState.Settings.PaneCount) ReadPaneValues(dialog, pane);
  RebuildPaneMenuEntries();
  SipShowIM(SIPF_OFF);
  SaveSettings();
  AppState.PaneDeleted = 0;
  // The main window and the launcher show the new height, title or pane at once.
  if (IsWindow(AppState.MainWindow)) SendMessageW(AppState.MainWindow, WM_PAINT, 0, 0);
}

BOOL OnCommand(HWND dialog, WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case IDOK: DestroyWindow(dialog); return TRUE;
    case IDC_DELETE_PANE: OnDeletePane(dialog); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK PaneSettingsDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnInit(dialog);
    case WM_CTLCOLORSTATIC:
      return HeadingColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_COMMAND: return OnCommand(dialog, wParam);
    case WM_HELP: OpenHelpTopic(TEXT("pane_settings")); return TRUE;
    case WM_DESTROY:
      ApplyOnClose(dialog);
      ForgetOpenDialog(dialog);
      return FALSE;
    default: return FALSE;
  }
}

void OpenPaneSettingsDialog() {
  AppState.OpenDialog =
      CreateDialogFromTemplate(IDD_PANE_SETTINGS, AppState.MainWindow, PaneSettingsDialog);
}
