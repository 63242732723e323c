// Fuzzes the shortcut reader: any bytes are read without a fault, and a target that was read
// writes out as a shortcut that reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "storage/shortcut.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::optional<std::u16string> target = storage::ParseShortcut(bytes);
  if (target && storage::ParseShortcut(storage::FormatShortcut(*target)) != target) abort();
  return 0;
}
