// SHRecognizeGesture: the shell library's answer to "was this tap a tap-and-hold?", given from
// the stylus state that input keeps for the tap in progress.
#include <aygshell.h>

#include "device/device.h"
#include "input/input.h"
#include "kernel/api_guard.h"
#include "wm/wm.h"

DWORD SHRecognizeGesture(SHRGINFO* info) {
  return kernel::Guarded(DWORD{0}, [&] {
    if (!info || info->cbSize != sizeof(SHRGINFO)) kernel::Refuse(ERROR_INVALID_PARAMETER);
    device::Device& device = device::Device::Current();
    return device.input().stylus().Recognize(info->hwndClient, device.wm());
  });
}
