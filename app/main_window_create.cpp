// WM_CREATE of the main window: the menu bar, the View-menu pane entries, the rotation entries,
// the own tray icon, the refresh timer, the first task list and the launcher window.
#include "app/app_ids.h"
#include "app/app_state.h"
#include "app/dialog_templates.h"
#include "app/main_window.h"
#include "app/menu_bar.h"
#include "app/shell_services.h"
#include "app/tray_icons.h"
#include "launcher/launcher_window.h"
#include "resources/resource.h"
#include "tasks/task_refresh.h"

namespace {

void AddPaneMenuEntries() {
  HMENU viewMenu = GetMenuBarSubMenu(IDM_SETTINGS);
  for (int i = 0; i < MaxPanes; i++) {
    UINT paneButton = IDM_PANE_FIRST + i;
    if (static_cast<DWORD>(i) < AppState.Settings.PaneCount) {
      InsertPaneMenuEntry(viewMenu, i);
    } else {
      HideMenuBarButton(paneButton, TRUE);
    }
  }
}

// Asks the display about an orientation without turning it; the answer comes back in the
// record's orientation field.
DWORD QueryOrientation(DWORD orientation) {
  DEVMODEW mode;
  memset(&mode, 0, sizeof(mode));
  mode.dmSize = sizeof(mode);
  mode.dmFields = DM_DISPLAYQUERYORIENTATION;
  mode.dmDisplayOrientation = orientation;
  AppState.DisplaySettingsFn(NULL, &mode, NULL, CDS_TEST, NULL);
  return mode.dmDisplayOrientation;
}

void AddRotationEntries() {
  if (!DisplayCanRotate()) return;
  HMENU toolsMenu = GetMenuBarSubMenu(IDM_TOOLS);
  InsertMenuW(toolsMenu, 0, MF_BYPOSITION | MF_SEPARATOR, 0, NULL);
  InsertMenuW(toolsMenu, 0, MF_BYPOSITION, IDM_ROTATE_CCW, TEXT("Rotate Screen CCW"));
  InsertMenuW(toolsMenu, 0, MF_BYPOSITION, IDM_ROTATE_CW, TEXT("Rotate Screen CW"));
}

}  // namespace

BOOL DisplayCanRotate() {
  if (AppState.DisplaySettingsFn == NULL) return FALSE;
  return QueryOrientation(DMDO_90) != 0 || QueryOrientation(DMDO_270) != 0;
}

HWND CreateLauncherWindow(HWND owner) {
  return CreateDialogFromTemplate(IDD_LAUNCHER, owner, LauncherProc);
}

LRESULT OnMainCreate(HWND window) {
  AppState.MenuBar = BuildMenuBar(window);
  if (AppState.MenuBar == NULL) return 0;
  AddPaneMenuEntries();
  AddRotationEntries();
  if (!IsFlagSet(HideTrayIcon)) {
    SetTrayIcon(window, NIM_ADD, OwnTrayId, AppState.AppIcon, AppState.WindowTitle);
  }
  SetTimer(window, RefreshTimer, RefreshTimerPeriod(), NULL);
  RefreshTasks(window);
  AppState.LauncherWindow = CreateLauncherWindow(window);
  return 0;
}
