#include "config/startup_shortcut.h"

#include <windows.h>

#include <shellapi.h>
#include <stdio.h>

BOOL UpdateStartupShortcut(HWND owner, BOOL enable, LPCWSTR title) {
  WCHAR folder[MAX_PATH];
  if (!SHGetSpecialFolderPath(owner, folder, CSIDL_STARTUP, FALSE)) return FALSE;
  WCHAR shortcut[MAX_PATH];
  _snwprintf(shortcut, MAX_PATH, TEXT("%s\\%s.lnk"), folder, title);
  shortcut[MAX_PATH - 1] = 0;
  // The shell refuses to write over a shortcut, so an old one (perhaps pointing at an earlier
  // place of the program) goes first.
  DeleteFileW(shortcut);
  if (!enable) return TRUE;
  WCHAR program[MAX_PATH];
  DWORD length = GetModuleFileNameW(NULL, program, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return FALSE;
  WCHAR target[MAX_PATH + 8];
  _snwprintf(target, MAX_PATH + 8, TEXT("\"%s\" S"), program);
  target[MAX_PATH + 7] = 0;
  return SHCreateShortcut(shortcut, target) ? TRUE : FALSE;
}
