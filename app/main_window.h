// The main window: the task list under the title bar, with the launcher below it and the menu
// bar under both. Its procedure routes each message to one handler.
#pragma once
#include <windows.h>

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Handlers of MainWndProc.
LRESULT OnMainCreate(HWND window);
LRESULT OnMainDestroy();
LRESULT OnMainActivate(WPARAM wParam, LPARAM lParam);
LRESULT OnMainPaint(HWND window);
LRESULT OnMainClose(HWND window, LPARAM lParam);
LRESULT OnMainNotify(LPARAM lParam);
LRESULT OnMainKeyDown(HWND window, WPARAM key);
LRESULT OnMainTimer(HWND window, WPARAM timerId);

// Sends every listed program back (ShowWindow SW_MINIMIZE), hidden ones included.
void MinimizeAllTasks();
// The launcher window as a dialog from its template, owned by the main window.
HWND CreateLauncherWindow(HWND owner);
