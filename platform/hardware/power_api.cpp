// The power calls: battery status, suspend, and the kernel's reboot request.
#include <pkfuncs.h>

#include "device/device.h"
#include "hardware/hardware.h"
#include "kernel/api_guard.h"
#include "kernel/kernel.h"

namespace {
device::Device& PowerDevice() {
  return device::Device::Current();
}
}  // namespace

DWORD GetSystemPowerStatusEx2(PSYSTEM_POWER_STATUS_EX2 status, DWORD length, BOOL) {
  return kernel::Guarded<DWORD>(0, [&] {
    // The record is always current, so the update flag changes nothing.
    if (!status || length < sizeof(SYSTEM_POWER_STATUS_EX2))
      kernel::Refuse(ERROR_INVALID_PARAMETER);
    *status = PowerDevice().hardware().PowerStatus();
    return static_cast<DWORD>(sizeof(SYSTEM_POWER_STATUS_EX2));
  });
}

void PowerOffSystem(void) {
  kernel::Guarded([] {
    device::Device& device = PowerDevice();
    device.hardware().Suspend();
    // The call comes back when the power button wakes the device. On the driver thread nobody
    // can press it meanwhile: the device stays asleep and the call returns at once.
    device.kernel().WaitUntil([&device] { return !device.hardware().suspended(); });
  });
}

BOOL KernelIoControl(DWORD ioControlCode, LPVOID, DWORD, LPVOID, DWORD, LPDWORD bytesReturned) {
  return kernel::Guarded<BOOL>(FALSE, [&] {
    if (ioControlCode != IOCTL_HAL_REBOOT) kernel::Refuse(ERROR_NOT_SUPPORTED);
    if (bytesReturned) *bytesReturned = 0;
    // Called by a program, the reset ends it here (the guard lets the process's end pass);
    // called by the driver, the device has booted again when this returns.
    PowerDevice().SoftReset();
    return TRUE;
  });
}
