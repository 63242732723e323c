/*
 * Parses a .res image into ResEntry records that point into the caller's bytes, and turns
 * API-style ids into ResId values that lookups compare. Build walks the entries by their declared
 * sizes, reads type and name with ReadId, and rejects the whole image at the first inconsistency.
 * Find and HasType then scan the entries linearly in file order.
 */
#include "resource_loader/res_file.h"

namespace res {
namespace {

// Reads little-endian values at any alignment; the caller checks the bounds.
uint16_t ResRead16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t ResRead32(const uint8_t* p) {
  return ResRead16(p) | static_cast<uint32_t>(ResRead16(p + 2)) << 16;
}

size_t AlignUp4(size_t value) {
  return (value + 3) & ~static_cast<size_t>(3);
}

char16_t FoldCase(char16_t c) {
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
}

// Reads a type or name field at `pos`, within `end`. Advances pos past it.
std::optional<ResId> ReadId(const uint8_t* bytes, size_t& pos, size_t end) {
  // An id is either 0xFFFF followed by a 16-bit ordinal, or UTF-16 units ending at a zero unit.
  if (end - pos < 2) return std::nullopt;
  if (ResRead16(bytes + pos) == 0xFFFF) {
    if (end - pos < 4) return std::nullopt;
    const uint16_t ordinal = ResRead16(bytes + pos + 2);
    pos += 4;
    return ResId::Ordinal(ordinal);
  }
  std::u16string text;
  while (true) {
    if (end - pos < 2) return std::nullopt;  // no terminator inside the header
    const char16_t unit = ResRead16(bytes + pos);
    pos += 2;
    if (unit == 0) break;
    text.push_back(unit);
  }
  return ResId::Text(std::move(text));
}

constexpr size_t kFixedTail = 16;  // data version, memory flags, language, version, characteristics

}  // namespace

std::optional<ResId> ResId::FromApi(LPCWSTR id) {
  if (id == nullptr) return std::nullopt;
  if (IS_INTRESOURCE(id)) return Ordinal(static_cast<uint16_t>(reinterpret_cast<uintptr_t>(id)));
  std::u16string text(id);
  // "#123" names the ordinal 123.
  if (text.size() > 1 && text[0] == u'#') {
    uint32_t value = 0;
    for (size_t i = 1; i < text.size(); ++i) {
      if (text[i] < u'0' || text[i] > u'9' || value > 0xFFFF) return Text(std::move(text));
      value = value * 10 + (text[i] - u'0');
    }
    if (value <= 0xFFFF) return Ordinal(static_cast<uint16_t>(value));
  }
  return Text(std::move(text));
}

bool ResId::Matches(const ResId& other) const {
  if (is_ordinal != other.is_ordinal) return false;
  if (is_ordinal) return ordinal == other.ordinal;
  // Only ASCII letters fold; every other unit must match exactly.
  if (text.size() != other.text.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (FoldCase(text[i]) != FoldCase(other.text[i])) return false;
  return true;
}

std::optional<ResIndex> ResIndex::Build(std::span<const uint8_t> bytes) {
  const uint8_t* base = bytes.data();
  const size_t size = bytes.size();
  ResIndex index;
  size_t offset = 0;
  bool first = true;
  while (offset < size) {
    // A trailing fragment shorter than a header fails the whole image.
    if (size - offset < 8) return std::nullopt;
    const uint32_t data_size = ResRead32(base + offset);
    const uint32_t header_size = ResRead32(base + offset + 4);
    // Both sizes are checked against the bytes left before they are used, so header_end and the
    // data span stay inside the image.
    if (header_size < 8 || header_size > size - offset) return std::nullopt;
    const size_t header_end = offset + header_size;
    if (data_size > size - header_end) return std::nullopt;

    size_t pos = offset + 8;
    std::optional<ResId> type = ReadId(base, pos, header_end);
    if (!type) return std::nullopt;
    std::optional<ResId> name = ReadId(base, pos, header_end);
    if (!name) return std::nullopt;
    pos = AlignUp4(pos);
    // The fixed tail starts on a DWORD after the name. The language is its 16-bit field at offset
    // 6, after the 4-byte data version and the 2-byte memory flags.
    if (pos > header_end || header_end - pos < kFixedTail) return std::nullopt;
    const uint16_t language = ResRead16(base + pos + 6);

    if (first) {
      // The empty entry that opens every .res file: type 0, name 0, no data.
      if (!type->is_ordinal || type->ordinal != 0 || !name->is_ordinal || name->ordinal != 0 ||
          data_size != 0)
        return std::nullopt;
      first = false;
    } else {
      index.entries_.push_back(ResEntry{std::move(*type), std::move(*name), language,
                                        bytes.subspan(header_end, data_size)});
    }
    // The last entry's padding may be missing; anything else behind it must be a whole entry.
    offset = AlignUp4(header_end + data_size);
  }
  // An empty image has no marker entry, so it is refused.
  if (first) return std::nullopt;
  return index;
}

const ResEntry* ResIndex::Find(const ResId& type, const ResId& name) const {
  // This is a linear scan and the first match in file order wins, so the language returned is
  // whichever one the file lists first.
  for (const ResEntry& entry : entries_)
    if (entry.type.Matches(type) && entry.name.Matches(name)) return &entry;
  return nullptr;
}

bool ResIndex::HasType(const ResId& type) const {
  for (const ResEntry& entry : entries_)
    if (entry.type.Matches(type)) return true;
  return false;
}

}  // namespace res
