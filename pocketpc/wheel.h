// The desktop's mouse wheel on the device. A Pocket PC has no wheel; what its programs answer
// is their scroll bar, so a notch is what a tap on a scroll bar arrow sends: WM_VSCROLL with
// SB_LINEUP or SB_LINEDOWN, then SB_ENDSCROLL, to the window under the pointer that scrolls.
#pragma once
#include "device/device.h"
#include <windows.h>

namespace pocketpc {

// The window that scrolls at a screen point: the one under it with a vertical scroll bar, or
// the nearest of its parents that has one; null when there is none, or while a popup menu is
// open or the device sleeps (they take no wheel).
HWND ScrollTargetAt(device::Device& device, POINT screen);

// Scrolls the window at the point by `notches` lines (up when positive, as the wheel turns away
// from the person); false when nothing there scrolls. The caller settles the device.
bool ScrollWheel(device::Device& device, POINT screen, int notches);

}  // namespace pocketpc
