#include "config/settings.h"

#include "app/app_state.h"
#include "config/registry_access.h"

BOOL ReadSettings(DWORD* bytesRead) {
  Settings& settings = AppState.Settings;
  memset(&settings, 0, sizeof(settings));
  DWORD size = sizeof(settings);
  if (ReadRegValue(HKEY_LOCAL_MACHINE, AppState.AppKeyPath, TEXT("Settings"), &settings, &size) ==
      ERROR_SUCCESS) {
    if (bytesRead != NULL) *bytesRead = size;
    return TRUE;
  }
  // A failed read may have left part of a value behind; the first-start defaults expect zeros.
  memset(&settings, 0, sizeof(settings));
  if (bytesRead != NULL) *bytesRead = 0;
  return FALSE;
}

void SaveSettings() {
  WriteRegBinary(HKEY_LOCAL_MACHINE, AppState.AppKeyPath, TEXT("Settings"), &AppState.Settings,
                 sizeof(Settings));
}

void NormalizeSettings(Settings* settings) {
  // The panes are six fixed slots: a stored count outside 1..6 (a short value reads as 0)
  // would make the program index beyond them or show no pane at all.
  if (settings->PaneCount < 1) settings->PaneCount = 1;
  if (settings->PaneCount > MaxPanes) settings->PaneCount = MaxPanes;
  if (settings->CurrentPane >= settings->PaneCount) settings->CurrentPane = 0;
  // A negative height would give the launcher a negative size and push the main window off
  // the screen.
  for (int i = 0; i < MaxPanes; i++) {
    if (settings->PaneLines[i] < 0) settings->PaneLines[i] = 0;
    settings->PaneTitles[i][PaneTitleUnits - 1] = 0;
  }
}

void SetPaneTitle(Settings* settings, int pane, const WCHAR* text) {
  WCHAR* slot = settings->PaneTitles[pane];
  memset(slot, 0, sizeof(settings->PaneTitles[pane]));
  if (text != NULL) wcsncpy(slot, text, PaneTitleMaxChars);
}

BOOL IsFlagSet(DWORD flag) {
  return (AppState.Settings.Flags & flag) != 0;
}

SHORT PaneLinesLimit() {
  int height = GetSystemMetrics(SM_CYSCREEN);
  int width = GetSystemMetrics(SM_CXSCREEN);
  return height - width > 0 ? 10 : 6;
}

int CurrentPaneLines() {
  DWORD pane = AppState.Settings.CurrentPane;
  return pane < MaxPanes ? AppState.Settings.PaneLines[pane] : 0;
}

UINT RefreshTimerPeriod() {
  DWORD seconds = AppState.Settings.RefreshSeconds;
  // A period of 0 would fire the timer without pause and starve the message loop, so a stored
  // 0 counts as the default period. Very large values are held below the 32-bit limit.
  if (seconds == 0) seconds = DefaultRefreshSeconds;
  if (seconds > 0xFFFFFFFFu / 1000) seconds = 0xFFFFFFFFu / 1000;
  return seconds * 1000;
}
