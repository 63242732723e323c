#include "app/pane_commands.h"

#include "app/app_state.h"
#include "app/menu_bar.h"
#include "app/shell_services.h"
#include "resources/resource.h"

void SelectPane(DWORD pane) {
  AppState.Settings.CurrentPane = pane;
  for (DWORD i = 0; i < AppState.Settings.PaneCount && i < MaxPanes; i++) {
    PressMenuBarButton(IDM_PANE_FIRST + i, i == pane);
  }
}

BOOL AddNewPane() {
  Settings& settings = AppState.Settings;
  if (settings.PaneCount >= MaxPanes) {
    MessageBoxW(AppState.MainWindow, TEXT("Maximum of 6 panes is reached"),
                AppState.WindowClassName, MB_OK);
    return FALSE;
  }
  DWORD pane = settings.PaneCount;
  settings.PaneCount = pane + 1;
  HideMenuBarButton(IDM_PANE_FIRST + pane, FALSE);
  // The pane's height and item list keep what their slots held before (the first-start
  // defaults or a deleted pane's); only the title is new.
  SetPaneTitle(&settings, static_cast<int>(pane), TEXT("New Pane"));
  SelectPane(pane);
  InsertPaneMenuEntry(GetMenuBarSubMenu(IDM_SETTINGS), static_cast<int>(pane));
  return TRUE;
}
