// SHRecognizeGesture: the shell library's answer to "was this tap a tap-and-hold?", given from
// the stylus state that input keeps for the tap in progress. A hold shows the ring of dots
// around the point the program gives (in its window's client coordinates).
#include <aygshell.h>

#include "device/device.h"
#include "gdi/api_common.h"
#include "input/hold_ring.h"
#include "input/input.h"
#include "kernel/api_guard.h"
#include "wm/wm.h"

DWORD SHRecognizeGesture(SHRGINFO* info) {
  return kernel::Guarded(DWORD{0}, [&] {
    if (!info || info->cbSize != sizeof(SHRGINFO)) kernel::Refuse(ERROR_INVALID_PARAMETER);
    device::Device& device = device::Device::Current();
    DWORD gesture = device.input().stylus().Recognize(info->hwndClient, device.wm());
    if (gesture == GN_CONTEXTMENU) {
      POINT origin = device.wm().ClientOrigin(info->hwndClient);
      POINT down = gdi::ToDevice(info->ptDown, gdi::CallerScale());
      input::ShowHoldRing(device.wm(), POINT{origin.x + down.x, origin.y + down.y});
    }
    return gesture;
  });
}
