// The four registry operations. Each opens the key, does one thing and closes it again, and
// returns the platform's error code (ERROR_SUCCESS, or the code of the first call that failed).
#pragma once
#include <windows.h>

// Reads a value into buffer; *size holds the buffer's size in bytes on entry and the value's
// size on return. buffer and size may both be null: the call then only tells whether the value
// exists. A value larger than the buffer fails with ERROR_MORE_DATA.
DWORD ReadRegValue(HKEY root, LPCWSTR subKey, LPCWSTR name, void* buffer, DWORD* size);
// Writes a value, creating the key (and missing parents) when it does not exist.
DWORD WriteRegValue(HKEY root, LPCWSTR subKey, LPCWSTR name, const void* data, DWORD size,
                    DWORD type);
DWORD WriteRegBinary(HKEY root, LPCWSTR subKey, LPCWSTR name, const void* data, DWORD size);
DWORD DeleteRegValue(HKEY root, LPCWSTR subKey, LPCWSTR name);

// Reads a text value whole, however long, into a local block that the caller frees with
// LocalFree. The copy is always terminated, whatever the stored type and size. Null when the
// value cannot be read.
WCHAR* ReadRegText(HKEY root, LPCWSTR subKey, LPCWSTR name);
// Reads a text value into a buffer of capacity units, always terminated. Fails (like
// ReadRegValue) when the stored text does not fit.
DWORD ReadRegTextInto(HKEY root, LPCWSTR subKey, LPCWSTR name, WCHAR* buffer, DWORD capacity);
// Writes text as REG_SZ with its terminator.
DWORD WriteRegText(HKEY root, LPCWSTR subKey, LPCWSTR name, const WCHAR* text);
