// <shellapi.h> of a Windows CE device, for the desktop target: the desktop SDK's header, the
// special folders a device declares beside it, and the device's shortcut calls.
#pragma once
#include_next <shellapi.h>

#ifdef __cplusplus
extern "C" {
#endif

// The special folders a device declares here; the desktop declares them in <shlobj.h>, whose
// weight (the whole of COM's shell interfaces) every program file would otherwise carry.
#ifndef SHGetSpecialFolderPath
DECLSPEC_IMPORT BOOL WINAPI SHGetSpecialFolderPathW(HWND owner, LPWSTR path, int folder,
                                                    BOOL create);
#define SHGetSpecialFolderPath SHGetSpecialFolderPathW
#endif
#ifndef CSIDL_STARTUP
#define CSIDL_STARTUP 0x0007
#endif
#ifndef CSIDL_STARTMENU
#define CSIDL_STARTMENU 0x000b
#endif

// A shortcut's target with its arguments; the device keeps it as "<length>#<target>".
BOOL WINAPI SHGetShortcutTarget(LPCWSTR shortcut, LPWSTR target, int maxCount);
DWORD WINAPI SHCreateShortcut(LPWSTR shortcut, LPWSTR target);

#ifdef __cplusplus
}
#endif
