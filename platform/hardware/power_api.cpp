// The power calls: battery status, suspend, and the kernel's reboot request.
#include <pkfuncs.h>

#include "device/device.h"
#include "hardware/hardware.h"
#include "kernel/kernel.h"

namespace {
device::Device& Dev() {
  return device::Device::Current();
}
}  // namespace

DWORD GetSystemPowerStatusEx2(PSYSTEM_POWER_STATUS_EX2 status, DWORD length, BOOL) {
  // The record is always current, so the update flag changes nothing.
  if (!status || length < sizeof(SYSTEM_POWER_STATUS_EX2)) {
    Dev().kernel().set_last_error(ERROR_INVALID_PARAMETER);
    return 0;
  }
  *status = Dev().hardware().PowerStatus();
  return sizeof(SYSTEM_POWER_STATUS_EX2);
}

void PowerOffSystem(void) {
  device::Device& device = Dev();
  device.hardware().Suspend();
  // The call comes back when the power button wakes the device. On the driver thread nobody
  // can press it meanwhile: the device stays asleep and the call returns at once.
  device.kernel().WaitUntil([&device] { return !device.hardware().suspended(); });
}

BOOL KernelIoControl(DWORD ioControlCode, LPVOID, DWORD, LPVOID, DWORD, LPDWORD bytesReturned) {
  device::Device& device = Dev();
  if (ioControlCode != IOCTL_HAL_REBOOT) {
    device.kernel().set_last_error(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  if (bytesReturned) *bytesReturned = 0;
  // Called by a program, the reset ends it here; called by the driver, the device has booted
  // again when this returns.
  device.SoftReset();
  return TRUE;
}
