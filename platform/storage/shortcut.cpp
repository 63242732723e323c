#include "storage/shortcut.h"

#include "kernel/text.h"

namespace storage {

std::optional<std::u16string> ParseShortcut(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  size_t digits = 0;
  while (digits < bytes.size() && bytes[digits] >= '0' && bytes[digits] <= '9') ++digits;
  if (digits == 0 || digits >= bytes.size() || bytes[digits] != '#') return std::nullopt;
  // The target is the rest of the first line. Cutting after decoding also ends it where the
  // decoder made a line end or a NUL of a malformed sequence.
  std::u16string text = kernel::Utf16(bytes.substr(digits + 1));
  text = text.substr(0, text.find_first_of(std::u16string_view(u"\r\n\0", 3)));
  // Surrogates spelled out one by one (no valid UTF-8) each stand for a bad character.
  for (size_t i = 0; i < text.size(); ++i) {
    bool high = text[i] >= 0xD800 && text[i] < 0xDC00;
    if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
      ++i;
    else if (text[i] >= 0xD800 && text[i] < 0xE000)
      text[i] = u'\uFFFD';
  }
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.pop_back();
  if (text.empty()) return std::nullopt;
  return text;
}

std::string FormatShortcut(std::u16string_view target) {
  return std::to_string(target.size()) + "#" + kernel::Utf8(target);
}

}  // namespace storage
