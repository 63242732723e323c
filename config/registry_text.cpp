// Text values read and written through the registry operations. A value of another type (a
// number, binary bytes of odd length) is taken as the units it holds and always terminated, so
// that no caller reads past a buffer.
#include "config/registry_access.h"

DWORD ReadRegTextInto(HKEY root, LPCWSTR subKey, LPCWSTR name, WCHAR* buffer, DWORD capacity) {
  DWORD size = capacity * sizeof(WCHAR);
  DWORD result = ReadRegValue(root, subKey, name, buffer, &size);
  if (result != ERROR_SUCCESS) return result;
  DWORD units = size / sizeof(WCHAR);
  buffer[units < capacity ? units : capacity - 1] = 0;
  return ERROR_SUCCESS;
}

WCHAR* ReadRegText(HKEY root, LPCWSTR subKey, LPCWSTR name) {
  DWORD size = 0;
  if (ReadRegValue(root, subKey, name, NULL, &size) != ERROR_SUCCESS) return NULL;
  // One unit more than the value holds, so that the copy is terminated whatever it holds.
  DWORD capacity = size / sizeof(WCHAR) + 1;
  WCHAR* text = static_cast<WCHAR*>(LocalAlloc(LMEM_FIXED, capacity * sizeof(WCHAR)));
  if (text == NULL) return NULL;
  if (ReadRegTextInto(root, subKey, name, text, capacity) != ERROR_SUCCESS) {
    LocalFree(text);
    return NULL;
  }
  return text;
}

DWORD WriteRegText(HKEY root, LPCWSTR subKey, LPCWSTR name, const WCHAR* text) {
  DWORD size = static_cast<DWORD>((wcslen(text) + 1) * sizeof(WCHAR));
  return WriteRegValue(root, subKey, name, text, size, REG_SZ);
}
