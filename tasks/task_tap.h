// Taps on the task list: the header switches the tap mode; a task row brings the task forward
// (ACTIVATE mode) or asks it to close (STOP mode). Also the two task operations the menus and
// commands use.
#pragma once
#include <windows.h>

// Milliseconds the list waits after a close request before it looks again.
constexpr DWORD CloseWaitMs = 100;

// x, y: client coordinates of the main window. Returns LastHit: a task index, -1 for the header,
// -2 for nothing. A row whose task index is no longer in the list (the timer's refresh shrank
// it since the last paint) counts as nothing. With hitOnly set it only locates the strip.
LONG TapTaskList(int x, int y, BOOL hitOnly);
// Minimizes the main window and brings the task forward.
void ActivateTask(UINT index);
// Asks every task that is not hidden to close.
void StopAllTasks();
// Asks a task's window to close, waits briefly, then refreshes and repaints the list.
void CloseTaskAndRefresh(HWND taskWindow);
