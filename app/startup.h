// The steps of start-up and shutdown, in the order WinMain runs them.
#pragma once
#include <windows.h>

void BuildNames();
// TRUE when another copy runs: it has been sent a tap on its own tray icon.
BOOL SignalRunningCopy();
void FindStartMenuFolder();
BOOL CreatePaneLists();
void LookUpDisplaySettings();
BOOL RegisterMainWindowClass();
// Creates the main window; FALSE when it or its menu bar is missing.
BOOL CreateMainWindow();
void ShowTitleBarIconAtStart();
int RunMessageLoop();
// Everything after the message loop: removes what was shown, writes the configuration back and
// releases every resource and list.
void ShutDown();

// Drawing resources (app/drawing_resources.cpp).
void CreateBrushes();
void LoadAppIcons();
void CreateFonts();
void ReleaseDrawingResources();
