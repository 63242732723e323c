/*
 * Reads an RT_GROUP_ICON directory into entries and picks the one nearest a requested size.
 * ParseIconGroup yields the list that ChooseIconEntry then scores.
 */
#include "resource_loader/icon_group.h"

#include <cstdlib>

namespace res {
namespace {
constexpr size_t kHeaderSize = 6;
constexpr size_t kEntrySize = 14;
constexpr uint16_t kIconType = 1;

uint16_t IconRead16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
}  // namespace

std::vector<IconGroupEntry> ParseIconGroup(std::span<const uint8_t> data) {
  if (data.size() < kHeaderSize) return {};
  const uint8_t* p = data.data();
  // The header holds a reserved word (0), the type (1 for icons) and the entry count; the count is
  // checked against the bytes present before any entry is read.
  const size_t count = IconRead16(p + 4);
  if (IconRead16(p) != 0 || IconRead16(p + 2) != kIconType) return {};
  if (count > (data.size() - kHeaderSize) / kEntrySize) return {};
  std::vector<IconGroupEntry> entries;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = p + kHeaderSize + i * kEntrySize;
    IconGroupEntry entry;
    entry.width = e[0] == 0 ? 256 : e[0];  // a byte cannot say 256
    entry.height = e[1] == 0 ? 256 : e[1];
    // In each 14-byte entry the bit count sits at offset 6 and the RT_ICON id at offset 12.
    entry.bit_count = IconRead16(e + 6);
    entry.icon_id = IconRead16(e + 12);
    entries.push_back(entry);
  }
  return entries;
}

const IconGroupEntry* ChooseIconEntry(const std::vector<IconGroupEntry>& entries, int cx, int cy) {
  const IconGroupEntry* best = nullptr;
  int best_distance = 0;
  for (const IconGroupEntry& entry : entries) {
    // Asking for 32 x 32 among 16 x 16 and 48 x 48 gives both a distance of 32, and 48 x 48 wins
    // on area. A full tie keeps the earlier entry.
    const int distance = std::abs(entry.width - cx) + std::abs(entry.height - cy);
    bool better = best == nullptr || distance < best_distance;
    if (!better && distance == best_distance) {
      const int area = entry.width * entry.height, best_area = best->width * best->height;
      better = area > best_area || (area == best_area && entry.bit_count > best->bit_count);
    }
    if (better) {
      best = &entry;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace res
