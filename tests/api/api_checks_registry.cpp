// The registry calls the program relies on, under HKEY_CURRENT_USER\Software\VelloranApiChecks,
// which the group deletes at its start and its end.
#include <windows.h>

#include "api_checks.h"

namespace {

const WCHAR* const kRoot = TEXT("Software\\VelloranApiChecks");

// Deletes a key and everything below it, leaf first, so that it works where RegDeleteKeyW
// refuses a key with sub-keys (the desktop) as where it deletes them too (the device).
void DeleteTree(HKEY parent, const WCHAR* name) {
  HKEY key = NULL;
  if (RegOpenKeyExW(parent, name, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
  for (;;) {
    WCHAR child[MAX_PATH];
    DWORD size = MAX_PATH;
    if (RegEnumKeyExW(key, 0, child, &size, NULL, NULL, NULL, NULL) != ERROR_SUCCESS) break;
    DeleteTree(key, child);
  }
  RegCloseKey(key);
  RegDeleteKeyW(parent, name);
}

void CreateAndOpen() {
  HKEY key = NULL;
  DWORD disposition = 0;
  CHECK_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kRoot, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key,
                           &disposition),
           ERROR_SUCCESS);
  CHECK_EQ(disposition, REG_CREATED_NEW_KEY);
  RegCloseKey(key);
  CHECK_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kRoot, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key,
                           &disposition),
           ERROR_SUCCESS);
  CHECK_EQ(disposition, REG_OPENED_EXISTING_KEY);
  RegCloseKey(key);

  // A path of several missing keys is made in one call.
  CHECK_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, TEXT("Software\\VelloranApiChecks\\Deep\\Deeper"), 0,
                           NULL, 0, KEY_ALL_ACCESS, NULL, &key, &disposition),
           ERROR_SUCCESS);
  CHECK_EQ(disposition, REG_CREATED_NEW_KEY);
  RegCloseKey(key);

  CHECK_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, TEXT("Software\\VelloranApiChecks\\deep\\DEEPER"), 0,
                         KEY_READ, &key),
           ERROR_SUCCESS);
  RegCloseKey(key);
  key = (HKEY)1;
  CHECK_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, TEXT("Software\\VelloranApiChecks\\Missing"), 0,
                         KEY_READ, &key),
           ERROR_FILE_NOT_FOUND);
  CHECK_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, TEXT("Software\\VelloranApiChecks\\Missing\\Below"), 0,
                         KEY_READ, &key),
           ERROR_FILE_NOT_FOUND);
}

void ValuesOfEachType(HKEY key) {
  const WCHAR text[] = TEXT("Brimwell");
  const DWORD text_size = sizeof text;  // with its terminator: 18 bytes
  const DWORD number = 0x12345678;
  const BYTE bytes[5] = {0x00, 0xFF, 0x10, 0x80, 0x7F};
  CHECK_EQ(RegSetValueExW(key, TEXT("Text"), 0, REG_SZ, (const BYTE*)text, text_size),
           ERROR_SUCCESS);
  CHECK_EQ(RegSetValueExW(key, TEXT("Number"), 0, REG_DWORD, (const BYTE*)&number, sizeof number),
           ERROR_SUCCESS);
  CHECK_EQ(RegSetValueExW(key, TEXT("Bytes"), 0, REG_BINARY, bytes, sizeof bytes), ERROR_SUCCESS);

  // The size alone: no buffer.
  DWORD type = 0, size = 0;
  CHECK_EQ(RegQueryValueExW(key, TEXT("Text"), NULL, &type, NULL, &size), ERROR_SUCCESS);
  CHECK_EQ(type, REG_SZ);
  CHECK_EQ(size, text_size);

  // Each value read back whole, with its type and size.
  WCHAR read_text[32] = {0};
  size = sizeof read_text;
  CHECK_EQ(RegQueryValueExW(key, TEXT("Text"), NULL, &type, (BYTE*)read_text, &size),
           ERROR_SUCCESS);
  CHECK_EQ(size, text_size);
  CHECK_TEXT(read_text, TEXT("Brimwell"));

  DWORD read_number = 0;
  size = sizeof read_number;
  CHECK_EQ(RegQueryValueExW(key, TEXT("Number"), NULL, &type, (BYTE*)&read_number, &size),
           ERROR_SUCCESS);
  CHECK_EQ(type, REG_DWORD);
  CHECK_EQ(size, 4);
  CHECK_EQ(read_number, 0x12345678);

  BYTE read_bytes[16];
  size = sizeof read_bytes;
  CHECK_EQ(RegQueryValueExW(key, TEXT("Bytes"), NULL, &type, read_bytes, &size), ERROR_SUCCESS);
  CHECK_EQ(type, REG_BINARY);
  CHECK_EQ(size, sizeof bytes);
  CHECK_BYTES(read_bytes, bytes, sizeof bytes);

  // A buffer too small: ERROR_MORE_DATA and the size needed.
  size = 4;
  CHECK_EQ(RegQueryValueExW(key, TEXT("Text"), NULL, &type, (BYTE*)read_text, &size),
           ERROR_MORE_DATA);
  CHECK_EQ(size, text_size);
  size = 2;
  CHECK_EQ(RegQueryValueExW(key, TEXT("Bytes"), NULL, &type, read_bytes, &size), ERROR_MORE_DATA);
  CHECK_EQ(size, sizeof bytes);

  // A missing value.
  size = sizeof read_text;
  CHECK_EQ(RegQueryValueExW(key, TEXT("Missing"), NULL, &type, (BYTE*)read_text, &size),
           ERROR_FILE_NOT_FOUND);

  // A value set again takes the new type and size.
  CHECK_EQ(RegSetValueExW(key, TEXT("Number"), 0, REG_SZ, (const BYTE*)TEXT("7"), 4),
           ERROR_SUCCESS);
  size = sizeof read_text;
  CHECK_EQ(RegQueryValueExW(key, TEXT("Number"), NULL, &type, (BYTE*)read_text, &size),
           ERROR_SUCCESS);
  CHECK_EQ(type, REG_SZ);
  CHECK_EQ(size, 4);
  CHECK_TEXT(read_text, TEXT("7"));
}

// Values made in the order of their names: the desktop's and Wine's enumeration orders (made
// order, name order) then agree, and the device's is not documented beyond that.
void EnumerateValues(HKEY parent) {
  HKEY key = NULL;
  CHECK_EQ(RegCreateKeyExW(parent, TEXT("Listed"), 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key, NULL),
           ERROR_SUCCESS);
  const DWORD one = 1;
  RegSetValueExW(key, TEXT("Alpha"), 0, REG_DWORD, (const BYTE*)&one, sizeof one);
  RegSetValueExW(key, TEXT("Beta"), 0, REG_SZ, (const BYTE*)TEXT("bee"), 8);
  RegSetValueExW(key, TEXT("Gamma"), 0, REG_BINARY, (const BYTE*)"\x01\x02", 2);

  struct Expected {
    const WCHAR* name;
    DWORD type;
    DWORD size;
  };
  const Expected expected[] = {
      {TEXT("Alpha"), REG_DWORD, 4}, {TEXT("Beta"), REG_SZ, 8}, {TEXT("Gamma"), REG_BINARY, 2}};
  for (DWORD i = 0; i < 3; ++i) {
    WCHAR name[32] = {0};
    DWORD name_size = 32, type = 0, size = 0;
    CHECK_EQ(RegEnumValueW(key, i, name, &name_size, NULL, &type, NULL, &size), ERROR_SUCCESS);
    CHECK_TEXT(name, expected[i].name);
    CHECK_EQ(name_size, ApiTextLength(expected[i].name));  // without the terminator
    CHECK_EQ(type, expected[i].type);
    CHECK_EQ(size, expected[i].size);
  }
  WCHAR name[32];
  DWORD name_size = 32;
  CHECK_EQ(RegEnumValueW(key, 3, name, &name_size, NULL, NULL, NULL, NULL), ERROR_NO_MORE_ITEMS);

  // The data with the name, and a data buffer too small.
  WCHAR data[8] = {0};
  DWORD type = 0, size = sizeof data;
  name_size = 32;
  CHECK_EQ(RegEnumValueW(key, 1, name, &name_size, NULL, &type, (BYTE*)data, &size), ERROR_SUCCESS);
  CHECK_TEXT(data, TEXT("bee"));
  name_size = 32;
  size = 2;
  CHECK_EQ(RegEnumValueW(key, 1, name, &name_size, NULL, &type, (BYTE*)data, &size),
           ERROR_MORE_DATA);
  CHECK_EQ(size, 8);

  // A name buffer too small.
  name_size = 3;
  CHECK_EQ(RegEnumValueW(key, 0, name, &name_size, NULL, NULL, NULL, NULL), ERROR_MORE_DATA);

  CHECK_EQ(RegDeleteValueW(key, TEXT("Beta")), ERROR_SUCCESS);
  CHECK_EQ(RegDeleteValueW(key, TEXT("Beta")), ERROR_FILE_NOT_FOUND);
  name_size = 32;
  CHECK_EQ(RegEnumValueW(key, 1, name, &name_size, NULL, NULL, NULL, NULL), ERROR_SUCCESS);
  CHECK_TEXT(name, TEXT("Gamma"));
  name_size = 32;
  CHECK_EQ(RegEnumValueW(key, 2, name, &name_size, NULL, NULL, NULL, NULL), ERROR_NO_MORE_ITEMS);
  size = sizeof data;
  CHECK_EQ(RegQueryValueExW(key, TEXT("Beta"), NULL, &type, (BYTE*)data, &size),
           ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

// RegFlushKey answers for an open key and for a root; the values stay as they were.
void FlushKeys(HKEY key) {
  DWORD value = 5, size = sizeof value;
  CHECK_EQ(RegSetValueExW(key, TEXT("Flushed"), 0, REG_DWORD, (const BYTE*)&value, sizeof value),
           ERROR_SUCCESS);
  CHECK_EQ(RegFlushKey(key), ERROR_SUCCESS);
  CHECK_EQ(RegFlushKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
  value = 0;
  CHECK_EQ(RegQueryValueExW(key, TEXT("Flushed"), NULL, NULL, (BYTE*)&value, &size), ERROR_SUCCESS);
  CHECK_EQ(value, 5u);
}

// Sub-keys come in the order of their names (made here in another order).
void EnumerateAndDeleteKeys(HKEY parent) {
  HKEY key = NULL, child = NULL;
  CHECK_EQ(RegCreateKeyExW(parent, TEXT("Keys"), 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key, NULL),
           ERROR_SUCCESS);
  const WCHAR* const made[] = {TEXT("Charlie"), TEXT("alpha"), TEXT("Bravo")};
  for (const WCHAR* name : made) {
    CHECK_EQ(RegCreateKeyExW(key, name, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &child, NULL),
             ERROR_SUCCESS);
    RegCloseKey(child);
  }
  const WCHAR* const listed[] = {TEXT("alpha"), TEXT("Bravo"), TEXT("Charlie")};
  for (DWORD i = 0; i < 3; ++i) {
    WCHAR name[32] = {0};
    DWORD size = 32;
    CHECK_EQ(RegEnumKeyExW(key, i, name, &size, NULL, NULL, NULL, NULL), ERROR_SUCCESS);
    CHECK_TEXT(name, listed[i]);
    CHECK_EQ(size, ApiTextLength(listed[i]));
  }
  WCHAR name[32];
  DWORD size = 32;
  CHECK_EQ(RegEnumKeyExW(key, 3, name, &size, NULL, NULL, NULL, NULL), ERROR_NO_MORE_ITEMS);
  size = 3;
  CHECK_EQ(RegEnumKeyExW(key, 2, name, &size, NULL, NULL, NULL, NULL), ERROR_MORE_DATA);

  CHECK_EQ(RegDeleteKeyW(key, TEXT("Bravo")), ERROR_SUCCESS);
  CHECK_EQ(RegDeleteKeyW(key, TEXT("Bravo")), ERROR_FILE_NOT_FOUND);
  size = 32;
  CHECK_EQ(RegEnumKeyExW(key, 1, name, &size, NULL, NULL, NULL, NULL), ERROR_SUCCESS);
  CHECK_TEXT(name, TEXT("Charlie"));
  CHECK_EQ(RegOpenKeyExW(key, TEXT("Bravo"), 0, KEY_READ, &child), ERROR_FILE_NOT_FOUND);

  // A key with a sub-key of its own.
  CHECK_EQ(
      RegCreateKeyExW(key, TEXT("alpha\\Inner"), 0, NULL, 0, KEY_ALL_ACCESS, NULL, &child, NULL),
      ERROR_SUCCESS);
  RegCloseKey(child);
#ifdef VELLORAN_DESKTOP
  // The desktop deletes only a key without sub-keys.
  CHECK_EQ(RegDeleteKeyW(key, TEXT("alpha")), ERROR_ACCESS_DENIED);
#else
  // Windows CE deletes the key with all its sub-keys.
  CHECK_EQ(RegDeleteKeyW(key, TEXT("alpha")), ERROR_SUCCESS);
  CHECK_EQ(RegOpenKeyExW(key, TEXT("alpha\\Inner"), 0, KEY_READ, &child), ERROR_FILE_NOT_FOUND);
#endif
  RegCloseKey(key);
}

}  // namespace

void ApiChecksRegistry(void) {
  DeleteTree(HKEY_CURRENT_USER, kRoot);
  CreateAndOpen();
  HKEY key = NULL;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kRoot, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
    ValuesOfEachType(key);
    EnumerateValues(key);
    FlushKeys(key);
    EnumerateAndDeleteKeys(key);
    RegCloseKey(key);
  }
  DeleteTree(HKEY_CURRENT_USER, kRoot);
  CHECK_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kRoot, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}
