// Device actions: Power Off, Display Off, Soft Reset and screen rotation, and the confirmation
// that may ask the user first.
#pragma once
#include <windows.h>

enum RotationDirection { RotateCounterClockwise, RotateClockwise };

// The questions of the four confirmable actions.
extern const WCHAR PowerOffQuestion[];
extern const WCHAR DisplayOffQuestion[];
extern const WCHAR SoftResetQuestion[];
extern const WCHAR StopAllQuestion[];

// 1 when the action may go ahead, 0 when not: without asking when flag is clear in the
// settings, else the user's Yes. While one question is open every other one is refused.
BOOL ConfirmAction(DWORD flag, LPCWSTR text);
// Suspends the device; returns when it wakes.
void PowerOff();
// Switches the display off and blocks for 5 s, or tells the user the display cannot do it.
void TurnDisplayOff();
// Asks the kernel to reboot; on success it does not come back.
void SoftReset();
// A quarter turn of the screen; does nothing without the display-settings function.
void RotateScreen(RotationDirection direction);
// The orientation a quarter turn leads to from current (DMDO_ values); an unknown value stays.
DWORD NextOrientation(DWORD current, RotationDirection direction);
