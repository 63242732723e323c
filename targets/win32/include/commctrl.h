// <commctrl.h> of a Windows CE device, for the desktop target: the desktop SDK's header, with the
// menu-bar messages that mean something else on a device.
#pragma once
#include_next <commctrl.h>

// A device's menu bar takes an array of tip texts (wParam: their number, lParam: the array); the
// desktop's message of that name sets a tool-tip window instead.
#undef TB_SETTOOLTIPS
#define TB_SETTOOLTIPS (WM_USER + 81)
