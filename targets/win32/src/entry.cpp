// The desktop's entry and library lookups, in the device's terms.
#include <windows.h>

// A device starts a program at its Unicode WinMain; the desktop's Unicode entry is wWinMain.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show) {
  return CeWinMain(instance, previous, commandLine, show);
}

// A device names exports in UTF-16 (or by ordinal); the desktop's names are ANSI.
FARPROC WINAPI GetProcAddressW(HMODULE module, LPCWSTR procName) {
  if (!IS_INTRESOURCE(procName)) {
    char name[256];
    if (!WideCharToMultiByte(CP_ACP, 0, procName, -1, name, sizeof(name), NULL, NULL)) {
      SetLastError(ERROR_PROC_NOT_FOUND);
      return NULL;
    }
    return GetProcAddress(module, name);
  }
  return GetProcAddress(module, reinterpret_cast<LPCSTR>(procName));
}
