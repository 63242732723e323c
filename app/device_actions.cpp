// Placeholder until the device actions are built: no action is confirmed or carried out.
#include "app/device_actions.h"

BOOL ConfirmAction(DWORD, LPCWSTR) {
  return FALSE;
}

void PowerOff() {}

void TurnDisplayOff() {}

void SoftReset() {}

void RotateScreen(RotationDirection) {}
