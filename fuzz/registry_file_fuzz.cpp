// Fuzzes the registry file reader: any bytes (in any encoding the reader knows) load without a
// fault, what is loaded writes out as a file that reads back to the same registry, and that
// file reads the same once more when converted to UTF-16 as the desktop's registry editor
// writes it (mark, CRLF line ends).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kernel/text.h"
#include "registry/key_tree.h"
#include "registry/registry_file.h"

namespace {

std::string AsEditorExport(std::string_view utf8) {
  std::string crlf;
  for (char c : utf8) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : kernel::Utf16(crlf)) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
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
