// The program's entry: start-up, the message loop and shutdown.
#include "app/app_ids.h"
#include "app/app_state.h"
#include "app/startup.h"
#include "config/load_settings.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  AppState.Instance = instance;
  BuildNames();
  if (SignalRunningCopy()) return 0;
  FindStartMenuFolder();
  // Every later step indexes the six pane lists; without them the program cannot run.
  if (!CreatePaneLists()) return StartupFailedExitCode;
  CreateBrushes();
  LoadAppIcons();
  LoadSettings();
  CreateFonts();
  LookUpDisplaySettings();
  if (!RegisterMainWindowClass()) return StartupFailedExitCode;
  if (!CreateMainWindow()) return StartupFailedExitCode;
  ShowWindow(AppState.MainWindow, SW_MINIMIZE);
  SendMessageW(AppState.MainWindow, WM_PAINT, 0, 0);
  ShowTitleBarIconAtStart();
  SetTimer(AppState.MainWindow, LedOffTimer, LedOffDelayMs, NULL);
  int exitCode = RunMessageLoop();
  ShutDown();
  return exitCode;
}

int RunMessageLoop() {
  MSG msg;
  memset(&msg, 0, sizeof(msg));
  while (GetMessageW(&msg, NULL, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
