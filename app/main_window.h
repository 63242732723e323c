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

// Brings the system's windows forward: the task list scrolled to its top, the launcher shown
// in front together with the windows it owns.
void BringSystemForward();
// Sends every listed program back (ShowWindow SW_MINIMIZE), hidden ones included.
void MinimizeAllTasks();
// Whether the display answers the orientation query, so that rotation can be offered.
BOOL DisplayCanRotate();
// The launcher window as a dialog from its template, owned by the main window.
HWND CreateLauncherWindow(HWND owner);
