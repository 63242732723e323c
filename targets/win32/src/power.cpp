// The device's power, reset and LEDs over a desktop: the battery as the desktop reports it; a
// desktop program can neither switch the machine off nor reset it, and has no LEDs.
#include <windows.h>

#include <nled.h>
#include <pkfuncs.h>

// Fills the device's battery record from the desktop's power status; the fields the desktop
// does not know stay unknown. Answers the number of bytes filled, 0 on failure.
DWORD WINAPI GetSystemPowerStatusEx2(PSYSTEM_POWER_STATUS_EX2 status, DWORD length, BOOL) {
  SYSTEM_POWER_STATUS desktop;
  if (status == NULL || length < sizeof(*status) || !GetSystemPowerStatus(&desktop)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  ZeroMemory(status, sizeof(*status));
  status->ACLineStatus = desktop.ACLineStatus;
  status->BatteryFlag = desktop.BatteryFlag;
  status->BatteryLifePercent = desktop.BatteryLifePercent;
  status->BatteryLifeTime = desktop.BatteryLifeTime;
  status->BatteryFullLifeTime = desktop.BatteryFullLifeTime;
  status->BackupBatteryFlag = BATTERY_FLAG_UNKNOWN;
  status->BackupBatteryLifePercent = BATTERY_PERCENTAGE_UNKNOWN;
  status->BackupBatteryLifeTime = BATTERY_LIFE_UNKNOWN;
  status->BackupBatteryFullLifeTime = BATTERY_LIFE_UNKNOWN;
  return sizeof(*status);
}

// The power button has no desktop equivalent a program may press: nothing happens.
void WINAPI PowerOffSystem(void) { SetLastError(ERROR_NOT_SUPPORTED); }

// The desktop has no hardware abstraction layer to reset through: every control fails.
BOOL WINAPI KernelIoControl(DWORD, LPVOID, DWORD, LPVOID, DWORD, LPDWORD) {
  SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}

// A desktop has no notification LEDs: it counts none and refuses to set one.
BOOL WINAPI NLedGetDeviceInfo(UINT infoId, void* output) {
  if (infoId != NLED_COUNT_INFO_ID || output == NULL) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  static_cast<NLED_COUNT_INFO*>(output)->cLeds = 0;
  return TRUE;
}

BOOL WINAPI NLedSetDevice(UINT, void*) {
  SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}
