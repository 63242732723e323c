#include "app/device_actions.h"

#include <windows.h>

#include <pkfuncs.h>

#include "app/app_state.h"
#include "config/display_orientation.h"

const WCHAR PowerOffQuestion[] =
    TEXT("You've elected to turn off your device. The effect of this function depends on your ")
        TEXT("hardware.  Please refer to the Help file for further details.  Are you sure you ")
            TEXT("want to turn off the device?");
const WCHAR DisplayOffQuestion[] =
    TEXT("You've elected to turn off the display. The effect of this function depends on your ")
        TEXT("hardware.  Please refer to the Help file for further details.  Are you sure you ")
            TEXT("want to turn off the screen?");
const WCHAR SoftResetQuestion[] =
    TEXT("You've elected to preform a soft reset on your device.  Are you sure you want to ")
        TEXT("reset the device?");
const WCHAR StopAllQuestion[] = TEXT("You've elected to stop all running programs.\nAre you sure?");

namespace {

constexpr DWORD DisplayOffBlockMs = 5000;

}  // namespace

BOOL ConfirmAction(DWORD flag, LPCWSTR text) {
  // The question box runs a nested message loop: a device command arriving meanwhile is refused.
  if (AppState.ConfirmActive) return FALSE;
  if (!IsFlagSet(flag)) return TRUE;
  AppState.ConfirmActive = 1;
  int answer =
      MessageBoxW(NULL, text, AppState.WindowTitle, MB_YESNO | MB_ICONEXCLAMATION | MB_TOPMOST);
  AppState.ConfirmActive = 0;
  return answer == IDYES;
}

void PowerOff() {
  PowerOffSystem();
}

void TurnDisplayOff() {
  HDC screen = GetDC(NULL);
  DWORD powerEscape = SETPOWERMANAGEMENT;
  if (ExtEscape(screen, QUERYESCSUPPORT, sizeof(powerEscape),
                reinterpret_cast<LPCSTR>(&powerEscape), 0, NULL) <= 0) {
    MessageBoxW(NULL, TEXT("Sorry, your Pocket PC does not support DisplayOff"),
                AppState.WindowClassName, MB_OK);
  } else {
    VIDEO_POWER_MANAGEMENT request;
    request.Length = sizeof(request);
    request.DPMSVersion = 1;
    request.PowerState = VideoPowerOff;
    ExtEscape(screen, SETPOWERMANAGEMENT, sizeof(request), reinterpret_cast<LPCSTR>(&request), 0,
              NULL);
    Sleep(DisplayOffBlockMs);
  }
  ReleaseDC(NULL, screen);
}

void SoftReset() {
  DWORD bytesReturned = 0;
  KernelIoControl(IOCTL_HAL_REBOOT, NULL, 0, NULL, 0, &bytesReturned);
}

DWORD NextOrientation(DWORD current, RotationDirection direction) {
  bool clockwise = direction == RotateClockwise;
  switch (current) {
    case DMDO_0: return clockwise ? DMDO_270 : DMDO_90;
    case DMDO_90: return clockwise ? DMDO_0 : DMDO_180;
    case DMDO_180: return clockwise ? DMDO_90 : DMDO_270;
    case DMDO_270: return clockwise ? DMDO_180 : DMDO_0;
    default: return current;
  }
}

void RotateScreen(RotationDirection direction) {
  if (AppState.DisplaySettingsFn == NULL) return;
  DEVMODEW mode = OrientationRecord(DM_DISPLAYORIENTATION, DMDO_0);
  AppState.DisplaySettingsFn(NULL, &mode, NULL, CDS_TEST, NULL);
  DEVMODEW change = OrientationRecord(DM_DISPLAYORIENTATION,
                                      NextOrientation(mode.dmDisplayOrientation, direction));
  AppState.DisplaySettingsFn(NULL, &change, NULL, 0, NULL);
}
