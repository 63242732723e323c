// Fuzzes the registry file reader: any bytes (in any encoding the reader knows) load without a
// fault, what is loaded writes out as a file that reads back to the same registry, and that
// file reads the same once more when converted to UTF-16 as the desktop's registry editor
// writes it (mark, CRLF line ends).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kernel/text.h"
#include "registry/key_tree.h"
#include "registry/registry_file.h"

namespace {

// Written into a buffer sized once: this runs for every input.
std::string AsEditorExport(std::string_view utf8) {
  std::u16string text = kernel::Utf16(utf8);
  size_t line_ends = static_cast<size_t>(std::count(text.begin(), text.end(), u'\n'));
  std::string bytes(2 + 2 * (text.size() + line_ends), '\0');
  bytes[0] = '\xFF';
  bytes[1] = '\xFE';
  size_t at = 2;
  auto put = [&](char16_t unit) {
    bytes[at++] = static_cast<char>(unit & 0xFF);
    bytes[at++] = static_cast<char>(unit >> 8);
  };
  for (char16_t unit : text) {
    if (unit == u'\n') put(u'\r');
    put(unit);
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  reg::KeyTree tree;
  reg::ParseResult first = reg::ParseRegistryFile(bytes, tree);
  if (first.lines_skipped < 0 || (first.torn_change && !first.journal)) abort();
  std::string written = reg::FormatRegistryFile(tree);
  reg::KeyTree again;
  reg::ParseResult result = reg::ParseRegistryFile(written, again);
  if (result.lines_skipped != 0 || !result.journal || !result.complete ||
      reg::FormatRegistryFile(again) != written)
    abort();
  reg::KeyTree converted;
  result = reg::ParseRegistryFile(AsEditorExport(written), converted);
  if (result.lines_skipped != 0 || reg::FormatRegistryFile(converted) != written) abort();
  return 0;
}
