// Initialisation of the common controls.
#include <commctrl.h>

#include "controls/controls.h"
#include "device/device.h"
#include "kernel/kernel.h"

BOOL InitCommonControlsEx(LPINITCOMMONCONTROLSEX init) {
  device::Device& device = device::Device::Current();
  if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX) ||
      !device.controls().InitCommonControls(init->dwICC)) {
    device.kernel().set_last_error(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}
