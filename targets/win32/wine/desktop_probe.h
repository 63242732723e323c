// What the Wine scenario needs to look at and drive another program the way a person and the
// shell do: its windows, its notification icons, the pointer and keys, and the screen.
#pragma once
#include <windows.h>

// Asks `test` every 50 ms, running this thread's messages meanwhile, until it holds or
// `timeoutMs` has passed; answers whether it held.
bool WaitUntil(DWORD timeoutMs, bool (*test)(void* context), void* context);

// Starts `commandLine` (searched on the path as the shell would); false when it could not.
bool StartProgram(const WCHAR* commandLine, PROCESS_INFORMATION* started);
// Whether the process has ended, and with which code.
bool ProcessEnded(HANDLE process, DWORD* exitCode);

// The first visible top-level window without an owner that belongs to process `processId`.
HWND VisibleWindowOf(DWORD processId);
// A visible top-level window of class `className` that belongs to process `processId`.
HWND VisibleWindowOfClass(DWORD processId, const WCHAR* className);

// How many visible top-level windows have a title that does not hold `except`: the windows a
// task manager lists.
int CountTitledWindows(const WCHAR* except);

// How many of the notification icons `window` may own, with ids from `firstId` on, are in the
// notification area: the shell answers a change of an icon that is not there with failure.
int CountNotificationIcons(HWND window, UINT firstId, UINT count);

// Stylus input, as the mouse: a tap at a screen point.
void Tap(POINT at);
// Presses and releases each virtual key in turn.
void PressKeys(const WORD* keys, int count);

// The screen's pixels, 0x00RRGGBB, row by row from the top; null when they cannot be read.
// Free with LocalFree.
DWORD* CaptureScreen(int* width, int* height);
// How many different colours the part `area` of a captured screen holds.
int DistinctColours(const DWORD* pixels, int width, int height, RECT area);
// A checksum of the pixels in `area`, to tell whether it changed.
DWORD AreaChecksum(const DWORD* pixels, int width, int height, RECT area);
// Writes a captured screen as a PNG file; false when it could not.
bool SavePng(const DWORD* pixels, int width, int height, const WCHAR* path);
