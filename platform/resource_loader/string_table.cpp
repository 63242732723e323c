#include "resource_loader/string_table.h"

namespace res {

std::optional<StringPlace> FindStringInBundle(std::span<const uint8_t> bundle, unsigned slot) {
  if (slot >= 16) return std::nullopt;
  size_t pos = 0;
  for (unsigned i = 0;; ++i) {
    if (bundle.size() - pos < 2) return std::nullopt;
    const size_t length = bundle[pos] | bundle[pos + 1] << 8;
    pos += 2;
    if (length > (bundle.size() - pos) / 2) return std::nullopt;
    if (i == slot) {
      if (length == 0) return std::nullopt;
      return StringPlace{pos, length};
    }
    pos += 2 * length;
  }
}

}  // namespace res
