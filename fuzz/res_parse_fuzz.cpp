// Feeds arbitrary bytes to the .res index, and every resource it finds to the readers of string
// tables, icon groups and images, as the device would on loading them.
#include <cstddef>
#include <cstdint>

#include "resource_loader/dib.h"
#include "resource_loader/icon_group.h"
#include "resource_loader/res_file.h"
#include "resource_loader/string_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<res::ResIndex> index =
      res::ResIndex::Build(std::span<const uint8_t>(data, size));
  if (!index) return 0;
  for (const res::ResEntry& entry : index->entries()) {
    // Every resource is read whatever its type, since a file may label anything as anything.
    for (unsigned slot = 0; slot < 16; ++slot) res::FindStringInBundle(entry.data, slot);
    const std::vector<res::IconGroupEntry> group = res::ParseIconGroup(entry.data);
    res::ChooseIconEntry(group, 16, 16);
    if (std::optional<res::Pixels> icon = res::DecodeIconImage(entry.data))
      res::Resized(*icon, 16, 16);
    if (std::optional<res::Pixels> bitmap = res::DecodeBitmap(entry.data))
      res::Resized(*bitmap, 3, 5);
    index->Find(entry.type, entry.name);
  }
  return 0;
}
