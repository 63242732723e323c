/*
 * Builds the popup menus for the program, the task tray icons and the task list, each as a fresh
 * popup from CreatePopupMenu. Small helpers append entries and separators. Entries whose action
 * can ask for confirmation get their label from the confirmation flag at build time.
 */
#include "tasks/task_menu_items.h"

#include "app/app_state.h"
#include "config/display_orientation.h"
#include "resources/resource.h"

namespace {

void AppendEntry(HMENU menu, UINT id, LPCWSTR text) {
  AppendMenuW(menu, MF_STRING, id, text);
}

void AppendSeparator(HMENU menu) {
  AppendMenuW(menu, MF_SEPARATOR, 0, NULL);
}

// "..." behind an entry announces that its action asks first.
void AppendConfirmable(HMENU menu, UINT id, DWORD confirmFlag, LPCWSTR plain, LPCWSTR asking) {
  // The label is read when the menu is built, so a menu built after the confirmation setting
  // changes shows the new text.
  AppendEntry(menu, id, IsFlagSet(confirmFlag) ? asking : plain);
}

void AppendStopAll(HMENU menu) {
  AppendConfirmable(menu, IDM_STOP_ALL, ConfirmStopAll, TEXT("Stop All"), TEXT("Stop All..."));
}

// A task with no title gets an empty entry text instead of a null one.
LPCWSTR TitleOf(const IconItem* task) {
  return task->Title != NULL ? task->Title : TEXT("");
}

}  // namespace

void InsertRotationEntries(HMENU menu) {
  // Each goes to the top, so they read "Rotate Screen CW", "Rotate Screen CCW", separator.
  InsertMenuW(menu, 0, MF_BYPOSITION | MF_SEPARATOR, 0, NULL);
  InsertMenuW(menu, 0, MF_BYPOSITION, IDM_ROTATE_CCW, TEXT("Rotate Screen CCW"));
  InsertMenuW(menu, 0, MF_BYPOSITION, IDM_ROTATE_CW, TEXT("Rotate Screen CW"));
}

HMENU BuildProgramMenu() {
  HMENU menu = CreatePopupMenu();
  AppendEntry(menu, IDM_UNHIDE_ALL, TEXT("Unhide All"));
  AppendSeparator(menu);
  AppendStopAll(menu);
  AppendConfirmable(menu, IDM_SOFT_RESET, ConfirmSoftReset, TEXT("Soft Reset"),
                    TEXT("Soft Reset..."));
  AppendConfirmable(menu, IDM_DISPLAY_OFF, ConfirmDisplayOff, TEXT("Display Off"),
                    TEXT("Display Off..."));
  AppendConfirmable(menu, IDM_POWER_OFF, ConfirmPowerOff, TEXT("Power Off"), TEXT("Power Off..."));
  AppendSeparator(menu);
  AppendEntry(menu, IDM_EXIT, TEXT("Exit"));
  // These are inserted at position 0 after every append, so they land above Unhide All; otherwise
  // the menu opens with Unhide All.
  if (DisplayCanRotate()) InsertRotationEntries(menu);
  return menu;
}

HMENU BuildTaskTrayMenu(const IconItem* task) {
  HMENU menu = CreatePopupMenu();
  AppendEntry(menu, IDM_TASK_TITLE, TitleOf(task));
  AppendSeparator(menu);
  AppendEntry(menu, IDM_TASK_STOP, TEXT("Stop"));
  AppendEntry(menu, IDM_TASK_HIDE, TEXT("Hide"));
  return menu;
}

HMENU BuildTaskListMenu(const IconItem* task) {
  HMENU menu = CreatePopupMenu();
  // Without a task no IDM_TASK_ entry is added, so only the general commands can be chosen.
  if (task != NULL) {
    AppendEntry(menu, IDM_TASK_TITLE, TitleOf(task));
    AppendSeparator(menu);
    AppendEntry(menu, IDM_TASK_STOP, TEXT("Stop"));
    // Both labels carry IDM_TASK_HIDE; its handler toggles the Hidden flag, so one id serves both
    // directions.
    AppendEntry(menu, IDM_TASK_HIDE, task->Hidden ? TEXT("Unhide") : TEXT("Hide"));
    AppendEntry(menu, IDM_TASK_ADD_TO_LAUNCHER, TEXT("Add To Launcher"));
    AppendSeparator(menu);
  }
  AppendStopAll(menu);
  AppendEntry(menu, IDM_UNHIDE_ALL, TEXT("Unhide All"));
  AppendEntry(menu, IDM_SETTINGS, TEXT("Settings"));
  return menu;
}
