// String tables: the strings of ids 16 * (n - 1) to 16 * n - 1 make one bundle, the RT_STRING
// resource n; each of its 16 slots is a length word and that many UTF-16 units, 0 for no string.
#pragma once
#include <cstdint>
#include <optional>
#include <span>

namespace res {

inline uint16_t StringBundleId(unsigned string_id) {
  return static_cast<uint16_t>(string_id / 16 + 1);
}
inline unsigned StringBundleSlot(unsigned string_id) {
  return string_id % 16;
}

// Where a string lies inside its bundle's data: the byte offset of its first unit and its length
// in units. nullopt for an empty slot or a bundle too short to hold the slot.
struct StringPlace {
  size_t offset = 0;
  size_t length = 0;
};
std::optional<StringPlace> FindStringInBundle(std::span<const uint8_t> bundle, unsigned slot);

}  // namespace res
