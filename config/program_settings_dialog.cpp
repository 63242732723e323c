#include "config/program_settings_dialog.h"

#include <windows.h>

#include <aygshell.h>
#include <commctrl.h>

#include "app/app_ids.h"
#include "app/app_state.h"
#include "app/dialog_templates.h"
#include "app/notification.h"
#include "app/shell_services.h"
#include "app/tray_icons.h"
#include "config/settings_dialog_common.h"
#include "launcher/launch.h"
#include "config/startup_shortcut.h"
#include "resources/resource.h"

namespace {

struct FlagBox {
  int id;
  DWORD flag;
};

const FlagBox FlagBoxes[] = {
    {IDC_RUN_AT_SOFT_RESET, RunAtSoftReset},      {IDC_CONFIRM_POWER_OFF, ConfirmPowerOff},
    {IDC_CONFIRM_DISPLAY_OFF, ConfirmDisplayOff}, {IDC_CONFIRM_SOFT_RESET, ConfirmSoftReset},
    {IDC_CONFIRM_STOP_ALL, ConfirmStopAll},       {IDC_SHOW_TITLE_BAR_ICON, ShowTitleBarIcon},
    {IDC_MINIMIZE_ALL_MODE, MinimizeAllMode},     {IDC_HIDE_TRAY_ICON, HideTrayIcon},
};

BOOL OnInit(HWND dialog) {
  InitFullScreenDialog(dialog);
  SetHeadingFont(dialog);
  SetDlgItemInt(dialog, IDC_REFRESH_SECONDS, AppState.Settings.RefreshSeconds, FALSE);
  PrepareArrows(dialog, RefreshSecondsLowest, RefreshSecondsHighest);
  for (const FlagBox& box : FlagBoxes) {
    WPARAM check = IsFlagSet(box.flag) ? BST_CHECKED : BST_UNCHECKED;
    SendDlgItemMessageW(dialog, box.id, BM_SETCHECK, check, 0);
  }
  ShowWindow(dialog, SW_SHOW);
  return TRUE;
}

// The field and the eight boxes into Settings. The field is held to the arrows' range, so that
// an empty field or a typed 0 cannot make the refresh timer run without pause. Bits without a
// box (StopMode) keep their value; a box counts only when it is checked.
void ReadDialogValues(HWND dialog) {
  Settings& settings = AppState.Settings;
  UINT seconds = GetDlgItemInt(dialog, IDC_REFRESH_SECONDS, NULL, FALSE);
  if (seconds < RefreshSecondsLowest) seconds = RefreshSecondsLowest;
  if (seconds > RefreshSecondsHighest) seconds = RefreshSecondsHighest;
  settings.RefreshSeconds = seconds;
  DWORD flags = settings.Flags;
  for (const FlagBox& box : FlagBoxes) {
    flags &= ~box.flag;
    if (SendDlgItemMessageW(dialog, box.id, BM_GETCHECK, 0, 0) == BST_CHECKED) flags |= box.flag;
  }
  settings.Flags = flags;
}

void OnRunAtSoftResetTapped(HWND dialog) {
  ReadDialogValues(dialog);
  UpdateStartupShortcut(dialog, IsFlagSet(RunAtSoftReset), AppState.WindowTitle);
  SaveSettings();
}

// The title-bar icon follows its box at once: cleared removes it, set adds it when it is not
// there already.
void ApplyTitleBarIcon() {
  bool shown = AppState.TitleBarNotification.dwID != 0;
  if (!IsFlagSet(ShowTitleBarIcon) && shown) {
    RemoveTitleBarNotification();
    memset(&AppState.TitleBarNotification, 0, sizeof(AppState.TitleBarNotification));
    if (AppState.NotificationIcon) DestroyIcon(AppState.NotificationIcon);
    AppState.NotificationIcon = NULL;
  } else if (IsFlagSet(ShowTitleBarIcon) && !shown) {
    if (AddTitleBarNotification() != 0)
      memset(&AppState.TitleBarNotification, 0, sizeof(AppState.TitleBarNotification));
  }
}

void ApplyOnClose(HWND dialog) {
  ReadDialogValues(dialog);
  HWND main = AppState.MainWindow;
  KillTimer(main, RefreshTimer);
  SetTimer(main, RefreshTimer, RefreshTimerPeriod(), NULL);
  ApplyTitleBarIcon();
  // Adding an icon that is shown already is refused by the shell and changes nothing.
  SetTrayIcon(main, IsFlagSet(HideTrayIcon) ? NIM_DELETE : NIM_ADD, OwnTrayId, AppState.AppIcon,
              AppState.WindowTitle);
  SipShowIM(SIPF_OFF);
  SaveSettings();
}

BOOL OnCommand(HWND dialog, WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case IDOK: DestroyWindow(dialog); return TRUE;
    case IDC_RUN_AT_SOFT_RESET: OnRunAtSoftResetTapped(dialog); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK ProgramSettingsDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnInit(dialog);
    case WM_CTLCOLORSTATIC:
      return HeadingColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_COMMAND: return OnCommand(dialog, wParam);
    case WM_HELP: OpenHelpTopic(TEXT("program_settings")); return TRUE;
    case WM_DESTROY:
      ApplyOnClose(dialog);
      ForgetOpenDialog(dialog);
      return FALSE;
    default: return FALSE;
  }
}

void OpenProgramSettingsDialog() {
  AppState.OpenDialog =
      CreateDialogFromTemplate(IDD_PROGRAM_SETTINGS, AppState.MainWindow, ProgramSettingsDialog);
}
