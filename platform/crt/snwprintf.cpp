// _snwprintf: the C runtime's formatting into a buffer of a given size.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "crt/wide_format.h"

// A text of exactly count units is written whole, without a terminator, and its length is the
// answer, as on the device. Unlike the device's, a text cut to count units still ends in a
// terminator (count - 1 units of text), so a caller that ignores the -1 never reads past the
// buffer.
int _snwprintf(WCHAR* buffer, size_t count, const WCHAR* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  size_t length = crt::FormatWide(buffer, buffer ? count : 0, format, args);
  va_end(args);
  if (length == count && buffer) {
    std::vector<WCHAR> whole(count + 1);
    crt::FormatWide(whole.data(), whole.size(), format, again);
    std::copy_n(whole.data(), count, buffer);
  }
  va_end(again);
  if (length > count) return -1;
  return static_cast<int>(length);
}
