// Initialisation of the common controls.
#include <commctrl.h>

#include "controls/controls.h"
#include "device/device.h"
#include "kernel/api_guard.h"
#include "kernel/kernel.h"

BOOL InitCommonControlsEx(LPINITCOMMONCONTROLSEX init) {
  // Refuse fails the call with ERROR_INVALID_PARAMETER and Guarded returns FALSE; a wrong dwSize,
  // or any ICC_ bit the device does not offer, refuses.
  return kernel::Guarded<BOOL>(FALSE, [&] {
    if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX) ||
        !device::Device::Current().controls().InitCommonControls(init->dwICC))
      kernel::Refuse(ERROR_INVALID_PARAMETER);
    return TRUE;
  });
}
