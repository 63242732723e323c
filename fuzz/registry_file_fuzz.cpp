// Fuzzes the registry file reader: any bytes load without a fault, and what is loaded writes
// out as a file that reads back to the same registry.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "registry/key_tree.h"
#include "registry/registry_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  reg::KeyTree tree;
  reg::ParseRegistryFile(text, tree);
  std::string written = reg::FormatRegistryFile(tree);
  reg::KeyTree again;
  reg::ParseResult result = reg::ParseRegistryFile(written, again);
  if (result.lines_skipped != 0 || reg::FormatRegistryFile(again) != written) abort();
  return 0;
}
