// The notification LEDs.
#include <nled.h>

#include "device/device.h"
#include "hardware/hardware.h"
#include "kernel/kernel.h"

namespace {
device::Device& Dev() {
  return device::Device::Current();
}

BOOL Fail() {
  Dev().kernel().set_last_error(ERROR_INVALID_PARAMETER);
  return FALSE;
}
}  // namespace

BOOL NLedGetDeviceInfo(UINT infoId, void* output) {
  if (!output) return Fail();
  hw::Hardware& hardware = Dev().hardware();
  switch (infoId) {
    case NLED_COUNT_INFO_ID:
      static_cast<NLED_COUNT_INFO*>(output)->cLeds = hw::kLedCount;
      return TRUE;
    case NLED_SETTINGS_INFO_ID: {
      // The caller names the LED in LedNum and gets its current setting back.
      auto* settings = static_cast<NLED_SETTINGS_INFO*>(output);
      if (settings->LedNum >= static_cast<UINT>(hw::kLedCount)) return Fail();
      settings->OffOnBlink = static_cast<INT>(hardware.led(static_cast<int>(settings->LedNum)));
      settings->TotalCycleTime = settings->OnTime = settings->OffTime = 0;
      settings->MetaCycleOn = settings->MetaCycleOff = 0;
      return TRUE;
    }
    default: return Fail();
  }
}

BOOL NLedSetDevice(UINT infoId, void* input) {
  if (infoId != NLED_SETTINGS_INFO_ID || !input) return Fail();
  const auto* settings = static_cast<const NLED_SETTINGS_INFO*>(input);
  if (settings->LedNum >= static_cast<UINT>(hw::kLedCount)) return Fail();
  if (settings->OffOnBlink < 0 || settings->OffOnBlink > 2) return Fail();
  Dev().hardware().SetLed(static_cast<int>(settings->LedNum),
                          static_cast<hw::LedState>(settings->OffOnBlink));
  return TRUE;
}
