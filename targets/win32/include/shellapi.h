// <shellapi.h> of a Windows CE device, for the desktop target: the desktop SDK's header, the
// special folders a device declares beside it, and the device's shortcut calls.
#pragma once
#include_next <shellapi.h>
#include <shlobj.h>

#ifdef __cplusplus
extern "C" {
#endif

// A shortcut's target with its arguments; the device keeps it as "<length>#<target>".
BOOL WINAPI SHGetShortcutTarget(LPCWSTR shortcut, LPWSTR target, int maxCount);
DWORD WINAPI SHCreateShortcut(LPWSTR shortcut, LPWSTR target);

#ifdef __cplusplus
}
#endif
