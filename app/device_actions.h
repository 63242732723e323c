// Device actions: Power Off, Display Off, Soft Reset and screen rotation, and the confirmation
// that may ask the user first.
#pragma once
#include <windows.h>

enum RotationDirection { RotateCounterClockwise, RotateClockwise };

// 1 when the action may go ahead, 0 when not.
BOOL ConfirmAction(DWORD flag, LPCWSTR text);
void PowerOff();
void TurnDisplayOff();
void SoftReset();
void RotateScreen(RotationDirection direction);
