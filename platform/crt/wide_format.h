// The formatting engine behind wsprintfW, wvsprintfW and _snwprintf.
//
// Conversions: %s (WCHAR text; %hs and %S narrow text), %c, %d, %i, %u, %x, %X, %%, with the
// flags '-', '0' and '#', a width, a precision and the size prefixes 'l' and 'h'. A null text
// prints as "(null)"; an unknown conversion prints its letter and takes no argument.
#pragma once
#include <stdarg.h>
#include <stddef.h>

#include <windows.h>

namespace crt {

// Formats into buffer, writing at most capacity units, the terminator included (none when
// capacity is 0). Returns the length of the whole text the format gives, which may exceed
// what was written.
size_t FormatWide(WCHAR* buffer, size_t capacity, const WCHAR* format, va_list args);

}  // namespace crt
