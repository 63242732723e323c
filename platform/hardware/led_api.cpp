// The notification LEDs.
#include <nled.h>

#include "device/device.h"
#include "hardware/hardware.h"
#include "kernel/api_guard.h"
#include "kernel/kernel.h"

namespace {

using kernel::Refuse;

// The LED number is unsigned, so a negative number from a caller wraps to a large value and is
// refused here along with any index at or past kLedCount (with 2 LEDs, LedNum 2 is refused).
void RequireLed(UINT led) {
  if (led >= static_cast<UINT>(hw::kLedCount)) Refuse(ERROR_INVALID_PARAMETER);
}

}  // namespace

// Answers either the LED count or one LED's setting into the caller's record; any refusal makes
// the guard answer FALSE.
BOOL NLedGetDeviceInfo(UINT infoId, void* output) {
  return kernel::Guarded<BOOL>(FALSE, [&] {
    if (!output) Refuse(ERROR_INVALID_PARAMETER);
    switch (infoId) {
      case NLED_COUNT_INFO_ID: static_cast<NLED_COUNT_INFO*>(output)->cLeds = hw::kLedCount; break;
      case NLED_SETTINGS_INFO_ID: {
        // The caller names the LED in LedNum and gets its current setting back.
        auto* settings = static_cast<NLED_SETTINGS_INFO*>(output);
        RequireLed(settings->LedNum);
        hw::LedState state =
            device::Device::Current().hardware().led(static_cast<int>(settings->LedNum));
        settings->OffOnBlink = static_cast<INT>(state);
        // The hardware keeps only off, on or blink, so every timing field reads back as zero.
        settings->TotalCycleTime = settings->OnTime = settings->OffTime = 0;
        settings->MetaCycleOn = settings->MetaCycleOff = 0;
        break;
      }
      default: Refuse(ERROR_INVALID_PARAMETER);
    }
    return TRUE;
  });
}

BOOL NLedSetDevice(UINT infoId, void* input) {
  return kernel::Guarded<BOOL>(FALSE, [&] {
    if (infoId != NLED_SETTINGS_INFO_ID || !input) Refuse(ERROR_INVALID_PARAMETER);
    const auto* settings = static_cast<const NLED_SETTINGS_INFO*>(input);
    RequireLed(settings->LedNum);
    // Only 0, 1 and 2 pass, the values of LedState Off, On and Blink, so the cast below maps them
    // directly.
    if (settings->OffOnBlink < 0 || settings->OffOnBlink > 2) Refuse(ERROR_INVALID_PARAMETER);
    // SetLed's result can be ignored because RequireLed has already checked the index.
    device::Device::Current().hardware().SetLed(static_cast<int>(settings->LedNum),
                                                static_cast<hw::LedState>(settings->OffOnBlink));
    return TRUE;
  });
}
