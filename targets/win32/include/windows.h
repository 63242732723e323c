// <windows.h> of a Windows CE device, for the desktop target: the desktop SDK's header, then what
// the device's header declares beyond it and the calls whose meaning differs on a device.
#pragma once
#include_next <windows.h>

#include "wince_api.h"
