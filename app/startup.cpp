#include <windows.h>

#include <shellapi.h>

#include "app/app_ids.h"
#include "app/app_state.h"
#include "app/main_window.h"
#include "app/notification.h"
#include "app/startup.h"

void BuildNames() {
  wcscpy(AppState.WindowTitle, TEXT("Velloran"));
  wsprintfW(AppState.WindowClassName, TEXT("%s %s"), TEXT("Brimwell"), TEXT("Velloran"));
  wsprintfW(AppState.AppKeyPath, TEXT("%s%s"), TEXT("SOFTWARE\\Apps\\"), AppState.WindowClassName);
}

BOOL SignalRunningCopy() {
  HWND running = FindWindowW(AppState.WindowClassName, AppState.WindowTitle);
  if (running == NULL) return FALSE;
  PostMessageW(running, TrayCallbackMessage, OwnTrayId, WM_LBUTTONDOWN);
  return TRUE;
}

void FindStartMenuFolder() {
  AppState.StartMenuPath = DefaultStartMenuPath;
  WCHAR path[MAX_PATH];
  path[0] = 0;
  SHGetSpecialFolderPath(NULL, path, CSIDL_STARTMENU, FALSE);
  path[MAX_PATH - 1] = 0;
  if (path[0] == 0) return;
  size_t units = wcslen(path) + 1;
  WCHAR* copy =
      static_cast<WCHAR*>(LocalAlloc(LMEM_FIXED, static_cast<UINT>(units * sizeof(WCHAR))));
  if (copy == NULL) return;
  memcpy(copy, path, units * sizeof(WCHAR));
  AppState.StartMenuPath = copy;
}

BOOL CreatePaneLists() {
  for (int i = 0; i < MaxPanes; i++) {
    AppState.PaneLists[i] = NewItemList();
    if (AppState.PaneLists[i] == NULL) return FALSE;
  }
  return TRUE;
}

void LookUpDisplaySettings() {
  HMODULE core = LoadLibraryW(TEXT("Coredll.dll"));
  if (core == NULL) return;
  FARPROC found = GetProcAddressW(core, TEXT("ChangeDisplaySettingsEx"));
  // Through the generic function type, which converts to any other without a warning.
  AppState.DisplaySettingsFn =
      reinterpret_cast<CHANGEDISPLAYSETTINGSEX>(reinterpret_cast<void (*)(void)>(found));
}

BOOL RegisterMainWindowClass() {
  WNDCLASSW windowClass;
  memset(&windowClass, 0, sizeof(windowClass));
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = MainWndProc;
  windowClass.hInstance = AppState.Instance;
  windowClass.hIcon = AppState.AppIcon;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = AppState.WindowClassName;
  return RegisterClassW(&windowClass) != 0;
}

BOOL CreateMainWindow() {
  HWND window =
      CreateWindowExW(0, AppState.WindowClassName, AppState.WindowTitle, WS_VISIBLE | WS_VSCROLL, 0,
                      0, 0, 0, NULL, NULL, AppState.Instance, NULL);
  AppState.MainWindow = window;
  return window != NULL && AppState.MenuBar != NULL;
}

void ShowTitleBarIconAtStart() {
  if (!IsFlagSet(ShowTitleBarIcon)) return;
  if (AddTitleBarNotification() != 0) {
    MessageBoxW(AppState.MainWindow, TEXT("SHNotificationAdd Error"), AppState.WindowTitle, MB_OK);
  }
}
