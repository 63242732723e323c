// The coordinates a message carries, as a window whose code speaks logical coordinates hears
// them: the window manager sends every message in the screen's pixels, and a scaled window's
// procedure gets them halved (mouse positions, WM_SIZE, WM_MOVE, the CREATESTRUCT).
#pragma once
#include <windows.h>

namespace wm {

// A message's lParam as a procedure speaking `scale` hears it: a position (mouse messages,
// WM_MOVE) or a size (WM_SIZE) halved; any other lParam as it is.
LPARAM LogicalLParam(UINT message, LPARAM lParam, int scale);

// Calls `proc` with the message's coordinates brought to `scale` (1 calls it unchanged), the
// CREATESTRUCT of WM_CREATE too.
LRESULT CallWithLogicalCoordinates(WNDPROC proc, HWND window, UINT message, WPARAM wParam,
                                   LPARAM lParam, int scale);

}  // namespace wm
