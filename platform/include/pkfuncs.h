// Kernel I/O controls of the device.
#pragma once
#include "windows.h"

#define IOCTL_HAL_REBOOT 0x0101003C
BOOL KernelIoControl(DWORD ioControlCode, LPVOID inBuf, DWORD inBufSize, LPVOID outBuf,
                     DWORD outBufSize, LPDWORD bytesReturned);
