// Registry files as the desktop's registry editor exports them: UTF-16 with a byte order mark.
#pragma once
#include <string>
#include <string_view>

#include "kernel/text.h"

// The UTF-8 text as UTF-16 bytes (little-endian unless told), after the byte order mark.
inline std::string Utf16File(std::string_view utf8, bool big_endian = false) {
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : kernel::Utf16(utf8)) {
    char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    bytes += big_endian ? high : low;
    bytes += big_endian ? low : high;
  }
  return bytes;
}
