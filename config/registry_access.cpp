#include "config/registry_access.h"

DWORD ReadRegValue(HKEY root, LPCWSTR subKey, LPCWSTR name, void* buffer, DWORD* size) {
  HKEY key = NULL;
  LONG result = RegOpenKeyExW(root, subKey, 0, KEY_READ, &key);
  if (result != ERROR_SUCCESS) return static_cast<DWORD>(result);
  DWORD type = 0;
  result = RegQueryValueExW(key, name, NULL, &type, static_cast<LPBYTE>(buffer), size);
  RegCloseKey(key);
  return static_cast<DWORD>(result);
}

DWORD WriteRegValue(HKEY root, LPCWSTR subKey, LPCWSTR name, const void* data, DWORD size,
                    DWORD type) {
  HKEY key = NULL;
  LONG result = RegOpenKeyExW(root, subKey, 0, KEY_ALL_ACCESS, &key);
  if (result != ERROR_SUCCESS) {
    HKEY created = NULL;
    DWORD disposition = 0;
    if (RegCreateKeyExW(root, subKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &created, &disposition) ==
        ERROR_SUCCESS) {
      RegCloseKey(created);
    }
    result = RegOpenKeyExW(root, subKey, 0, KEY_ALL_ACCESS, &key);
    if (result != ERROR_SUCCESS) return static_cast<DWORD>(result);
  }
  result = RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(key);
  return static_cast<DWORD>(result);
}

DWORD WriteRegBinary(HKEY root, LPCWSTR subKey, LPCWSTR name, const void* data, DWORD size) {
  return WriteRegValue(root, subKey, name, data, size, REG_BINARY);
}

DWORD DeleteRegValue(HKEY root, LPCWSTR subKey, LPCWSTR name) {
  HKEY key = NULL;
  LONG result = RegOpenKeyExW(root, subKey, 0, KEY_ALL_ACCESS, &key);
  if (result != ERROR_SUCCESS) return static_cast<DWORD>(result);
  result = RegDeleteValueW(key, name);
  RegCloseKey(key);
  return static_cast<DWORD>(result);
}
