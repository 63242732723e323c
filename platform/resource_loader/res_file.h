// The binary resource file (.res) that llvm-rc writes, indexed in place. The file is a row of
// entries, each a header (data size, header size, type and name as an ordinal 0xFFFF + id or a
// UTF-16 string, data version, memory flags, language, version, characteristics) padded to a
// DWORD, then the data padded to a DWORD. The first entry is an empty one that marks the format.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <windows.h>

namespace res {

// A resource type or name: an ordinal, or a string compared without regard to ASCII case.
struct ResId {
  bool is_ordinal = true;
  uint16_t ordinal = 0;
  std::u16string text;

  static ResId Ordinal(uint16_t id) { return ResId{true, id, {}}; }
  static ResId Text(std::u16string s) { return ResId{false, 0, std::move(s)}; }
  // As the API takes it: MAKEINTRESOURCE(id), "#id", or a string. nullopt for a null pointer.
  static std::optional<ResId> FromApi(LPCWSTR id);
  bool Matches(const ResId& other) const;
};

struct ResEntry {
  ResId type;
  ResId name;
  uint16_t language = 0;
  std::span<const uint8_t> data;
};

class ResIndex {
 public:
  // The entries of a .res image, or nullopt when the bytes are not a well-formed one. The
  // index points into the bytes, which must outlive it.
  static std::optional<ResIndex> Build(std::span<const uint8_t> bytes);

  // The first entry with this type and name (any language), or null.
  const ResEntry* Find(const ResId& type, const ResId& name) const;
  bool HasType(const ResId& type) const;
  const std::vector<ResEntry>& entries() const { return entries_; }

 private:
  std::vector<ResEntry> entries_;
};

}  // namespace res
