// Kernel I/O controls of a Windows CE device, for the desktop target.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

#define IOCTL_HAL_REBOOT 0x0101003C
BOOL WINAPI KernelIoControl(DWORD ioControlCode, LPVOID inBuf, DWORD inBufSize, LPVOID outBuf,
                            DWORD outBufSize, LPDWORD bytesReturned);

#ifdef __cplusplus
}
#endif
