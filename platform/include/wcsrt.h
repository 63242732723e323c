// The device's wide-character runtime, for its 16-bit WCHAR.
#pragma once
#include <stdarg.h>
#include "windef.h"

size_t wcslen(const WCHAR* s);
WCHAR* wcscpy(WCHAR* dst, const WCHAR* src);
WCHAR* wcsncpy(WCHAR* dst, const WCHAR* src, size_t count);
WCHAR* wcscat(WCHAR* dst, const WCHAR* src);
int wcscmp(const WCHAR* a, const WCHAR* b);
int wcsncmp(const WCHAR* a, const WCHAR* b, size_t count);
int _wcsicmp(const WCHAR* a, const WCHAR* b);
int _wcsnicmp(const WCHAR* a, const WCHAR* b, size_t count);
const WCHAR* wcschr(const WCHAR* s, WCHAR c);
WCHAR* wcschr(WCHAR* s, WCHAR c);
const WCHAR* wcsrchr(const WCHAR* s, WCHAR c);
WCHAR* wcsrchr(WCHAR* s, WCHAR c);
const WCHAR* wcsstr(const WCHAR* s, const WCHAR* sub);
WCHAR* wcsstr(WCHAR* s, const WCHAR* sub);
int _wtoi(const WCHAR* s);

// printf-style formatting into a WCHAR buffer: %s (WCHAR text), %c, %d, %i, %u, %x, %X, %%,
// with flags '-' and '0', a width and a precision. wsprintfW writes at most 1024 units, like
// the device's; _snwprintf writes at most count units and returns -1 when the text was cut
// (a text of exactly count units has no terminator). Unlike the device's, _snwprintf ends a
// cut text (count - 1 units) with a terminator.
int wsprintfW(LPWSTR buffer, LPCWSTR format, ...);
int wvsprintfW(LPWSTR buffer, LPCWSTR format, va_list args);
int _snwprintf(WCHAR* buffer, size_t count, const WCHAR* format, ...);
