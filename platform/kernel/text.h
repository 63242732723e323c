// Conversions between the device's UTF-16 text and UTF-8, used only at the platform's edges
// (files, fonts, JSON, logs).
#pragma once
#include <string>
#include <string_view>

namespace kernel {

std::u16string Utf16(std::string_view utf8);
std::string Utf8(std::u16string_view utf16);
// Case-insensitive comparison of device names (ASCII letters fold, as the device's file
// system and registry do).
bool EqualsNoCase(std::u16string_view a, std::u16string_view b);
char16_t FoldCase(char16_t c);

}  // namespace kernel
