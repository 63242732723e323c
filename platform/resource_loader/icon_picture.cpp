/*
 * Turns an icon group resource into a sized picture, and lists a file's icon groups in directory
 * order. PictureOfIconGroup chains ParseIconGroup, ChooseIconEntry, the caller's finder,
 * DecodeIconImage and Resized, and stops with an error code at the first step that fails.
 */
#include "resource_loader/icon_picture.h"

#include <algorithm>

#include "resource_loader/icon_group.h"

namespace res {

namespace {

// Only ASCII a to z are folded, the same as ResId::Matches.
char16_t FoldAscii(char16_t c) {
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
}

// Directory order: every name before every number; names compared as upper case.
bool ComesBefore(const ResId& a, const ResId& b) {
  if (a.is_ordinal != b.is_ordinal) return !a.is_ordinal;
  if (a.is_ordinal) return a.ordinal < b.ordinal;
  return std::lexicographical_compare(
      a.text.begin(), a.text.end(), b.text.begin(), b.text.end(),
      [](char16_t x, char16_t y) { return FoldAscii(x) < FoldAscii(y); });
}

}  // namespace

IconPicture PictureOfIconGroup(std::span<const uint8_t> group, int want_cx, int want_cy, int cx,
                               int cy, const IconImageFinder& find_image) {
  IconPicture picture;
  const std::vector<IconGroupEntry> entries = ParseIconGroup(group);
  // The wanted size only picks the entry; cx and cy set the size of the output.
  const IconGroupEntry* chosen = ChooseIconEntry(entries, want_cx, want_cy);
  if (chosen == nullptr) {
    picture.error = ERROR_BAD_FORMAT;
    return picture;
  }
  // When the finder returns null, it has already set picture.error itself.
  const ResEntry* image = find_image(chosen->icon_id, &picture.error);
  if (image == nullptr) return picture;
  std::optional<Pixels> pixels = DecodeIconImage(image->data);
  if (!pixels) {
    picture.error = ERROR_BAD_FORMAT;
    return picture;
  }
  picture.pixels = Resized(*pixels, cx != 0 ? cx : pixels->width, cy != 0 ? cy : pixels->height);
  return picture;
}

std::vector<const ResEntry*> IconGroupsInDirectoryOrder(const ResIndex& index) {
  const ResId group_type = *ResId::FromApi(RT_GROUP_ICON);
  std::vector<const ResEntry*> groups;
  for (const ResEntry& entry : index.entries()) {
    if (!entry.type.Matches(group_type)) continue;
    // Duplicates are found with Matches, so names that differ only in ASCII case count as one
    // group. The check is quadratic in the number of groups.
    const bool seen = std::any_of(groups.begin(), groups.end(), [&](const ResEntry* earlier) {
      return earlier->name.Matches(entry.name);
    });
    if (!seen) groups.push_back(&entry);
  }
  // The sort is stable, so names that compare equal keep their file order.
  std::stable_sort(groups.begin(), groups.end(), [](const ResEntry* a, const ResEntry* b) {
    return ComesBefore(a->name, b->name);
  });
  return groups;
}

}  // namespace res
