#include "app/commands.h"

#include "app/app_state.h"
#include "app/device_actions.h"
#include "app/pane_commands.h"
#include "config/about_dialog.h"
#include "config/pane_settings_dialog.h"
#include "config/program_settings_dialog.h"
#include "config/wait_cursor.h"
#include "resources/resource.h"
#include "tasks/task_hidden.h"
#include "tasks/task_paint.h"
#include "tasks/task_refresh.h"
#include "tasks/task_scroll.h"
#include "tasks/task_tap.h"

namespace {

constexpr DWORD StopAllWaitMs = 1000;

// Every command closes the open modeless dialog first, so that its closing steps (which apply
// and save its values) run before the command.
void CloseOpenDialog() {
  if (AppState.OpenDialog == NULL) return;
  DestroyWindow(AppState.OpenDialog);
  AppState.OpenDialog = NULL;
}

// A pane command names a pane by its offset from the first command of its range. Commands for
// panes that do not exist (only another program could send them) are ignored, so that the
// current pane always is one of the panes.
bool PaneExists(DWORD pane) {
  return pane < AppState.Settings.PaneCount;
}

void OnAbout(HWND, WORD) {
  OpenAboutDialog();
}

void OnProgramSettings(HWND, WORD) {
  OpenProgramSettingsDialog();
}

void OnExit(HWND, WORD) {
  // lParam 1 marks the close request as the program's own; the main window accepts it.
  PostMessageW(AppState.MainWindow, WM_CLOSE, 0, 1);
}

void OnSoftReset(HWND, WORD) {
  if (ConfirmAction(ConfirmSoftReset, SoftResetQuestion)) SoftReset();
}

void OnPowerOff(HWND, WORD) {
  if (ConfirmAction(ConfirmPowerOff, PowerOffQuestion)) PowerOff();
}

void OnDisplayOff(HWND, WORD) {
  if (ConfirmAction(ConfirmDisplayOff, DisplayOffQuestion)) TurnDisplayOff();
}

void OnStopAll(HWND, WORD) {
  if (!ConfirmAction(ConfirmStopAll, StopAllQuestion)) return;
  ShowWaitCursor();
  StopAllTasks();
  Sleep(StopAllWaitMs);
  HideWaitCursor();
}

void OnUnhideAll(HWND window, WORD) {
  ShowWaitCursor();
  UnhideAllTasks(window);
  HideWaitCursor();
}

void OnToggleStopMode(HWND window, WORD) {
  AppState.Settings.Flags ^= StopMode;
  ResetTaskScroll(window);
  RefreshTasks(window);
  PaintTaskList();
}

void OnAddPane(HWND, WORD) {
  // At six panes nothing is added and no dialog opens.
  if (AddNewPane()) OpenPaneSettingsDialog();
}

void OnPaneSettingsEntry(HWND, WORD command) {
  DWORD pane = command - IDM_PANE_SETTINGS_FIRST;
  if (!PaneExists(pane)) return;
  SelectPane(pane);
  OpenPaneSettingsDialog();
}

void OnPaneButton(HWND, WORD command) {
  DWORD pane = command - IDM_PANE_FIRST;
  if (!PaneExists(pane)) return;
  SelectPane(pane);
  // Lays out and repaints the main window and the launcher with the pane's height.
  SendMessageW(AppState.MainWindow, WM_PAINT, 0, 0);
}

void OnRotateCounterClockwise(HWND, WORD) {
  RotateScreen(RotateCounterClockwise);
}

void OnRotateClockwise(HWND, WORD) {
  RotateScreen(RotateClockwise);
}

struct CommandEntry {
  WORD first;
  WORD last;
  void (*run)(HWND window, WORD command);
  // Device and task-list actions update the main window afterwards, also when declined.
  bool updateAfter;
};

const CommandEntry Commands[] = {
    {IDM_ABOUT, IDM_ABOUT, OnAbout, false},
    {IDM_SETTINGS, IDM_SETTINGS, OnProgramSettings, false},
    {IDM_EXIT, IDM_EXIT, OnExit, false},
    {IDM_SOFT_RESET, IDM_SOFT_RESET, OnSoftReset, true},
    {IDM_POWER_OFF, IDM_POWER_OFF, OnPowerOff, true},
    {IDM_DISPLAY_OFF, IDM_DISPLAY_OFF, OnDisplayOff, true},
    {IDM_STOP_ALL, IDM_STOP_ALL, OnStopAll, true},
    {IDM_UNHIDE_ALL, IDM_UNHIDE_ALL, OnUnhideAll, true},
    {IDM_TOGGLE_STOP_MODE, IDM_TOGGLE_STOP_MODE, OnToggleStopMode, true},
    {IDM_ADD_PANE, IDM_ADD_PANE, OnAddPane, false},
    {IDM_PANE_SETTINGS_FIRST, IDM_PANE_SETTINGS_LAST, OnPaneSettingsEntry, false},
    {IDM_PANE_FIRST, IDM_PANE_LAST, OnPaneButton, false},
    {IDM_ROTATE_CCW, IDM_ROTATE_CCW, OnRotateCounterClockwise, true},
    {IDM_ROTATE_CW, IDM_ROTATE_CW, OnRotateClockwise, true},
};

const CommandEntry* FindCommand(WORD command) {
  for (const CommandEntry& entry : Commands) {
    if (command >= entry.first && command <= entry.last) return &entry;
  }
  return NULL;
}

}  // namespace

LRESULT OnCommand(HWND window, WPARAM wParam, LPARAM lParam) {
  CloseOpenDialog();
  WORD command = LOWORD(wParam);
  const CommandEntry* entry = FindCommand(command);
  if (entry == NULL) return DefWindowProcW(window, WM_COMMAND, wParam, lParam);
  entry->run(window, command);
  if (entry->updateAfter) UpdateWindow(AppState.MainWindow);
  return 0;
}
