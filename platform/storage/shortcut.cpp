#include "storage/shortcut.h"

#include "kernel/text.h"

namespace storage {

std::optional<std::u16string> ParseShortcut(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  size_t digits = 0;
  while (digits < bytes.size() && bytes[digits] >= '0' && bytes[digits] <= '9') ++digits;
  if (digits == 0 || digits >= bytes.size() || bytes[digits] != '#') return std::nullopt;
  std::string_view target = bytes.substr(digits + 1);
  target = target.substr(0, target.find_first_of(std::string_view("\r\n\0", 3)));
  while (!target.empty() && (target.back() == ' ' || target.back() == '\t'))
    target.remove_suffix(1);
  if (target.empty()) return std::nullopt;
  return kernel::Utf16(target);
}

std::string FormatShortcut(std::u16string_view target) {
  return std::to_string(target.size()) + "#" + kernel::Utf8(target);
}

}  // namespace storage
