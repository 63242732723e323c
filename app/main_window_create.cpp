// WM_CREATE of the main window: the menu bar, the View-menu pane entries, the rotation entries,
// the own tray icon, the refresh timer, the first task list and the launcher window.
#include "app/app_ids.h"
#include "app/app_state.h"
#include "app/dialog_templates.h"
#include "app/main_window.h"
#include "app/menu_bar.h"
#include "app/shell_services.h"
#include "app/tray_icons.h"
#include "config/display_orientation.h"
#include "launcher/launcher_window.h"
#include "resources/resource.h"
#include "tasks/task_menu_items.h"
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

void AddRotationEntries() {
  if (DisplayCanRotate()) InsertRotationEntries(GetMenuBarSubMenu(IDM_TOOLS));
}

}  // namespace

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
