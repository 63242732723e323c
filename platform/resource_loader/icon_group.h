// Icon groups: an RT_GROUP_ICON resource is a directory of the sizes an icon comes in, each
// naming the RT_ICON resource that holds that image.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace res {

struct IconGroupEntry {
  int width = 0;
  int height = 0;
  int bit_count = 0;
  uint16_t icon_id = 0;  // the RT_ICON resource
};

// The entries of a group directory; empty when the data is no well-formed directory.
std::vector<IconGroupEntry> ParseIconGroup(std::span<const uint8_t> data);

// The entry closest in size to cx x cy: the smallest sum of the differences in width and
// height; among equals the larger image (shrinking looks better than stretching), then the one
// with more colours. Null for an empty group.
const IconGroupEntry* ChooseIconEntry(const std::vector<IconGroupEntry>& entries, int cx, int cy);

}  // namespace res
