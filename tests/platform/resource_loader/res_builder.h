// Writes small .res files for tests: the empty opening entry, then entries of any type and name.
#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "resources/velloran_resources.h"

namespace restest {

using Id = std::variant<uint16_t, std::u16string>;

class ResBuilder {
 public:
  // Every .res file begins with an entry of type 0, name 0 and no data; writing it here means any
  // builder's bytes start that way, and the index refuses files without it.
  ResBuilder() { Add(uint16_t{0}, uint16_t{0}, {}); }

  ResBuilder& Add(const Id& type, const Id& name, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> header;
    PutId(header, type);
    PutId(header, name);
    while ((8 + header.size()) % 4 != 0) header.push_back(0);
    // The ids are padded so the fixed fields start on a 4-byte boundary counted from the entry's
    // start, which includes the two size fields written below: two ordinals give 8 header bytes
    // and (8 + 8) % 4 == 0, so no padding is added.
    Put32(header, 0);       // data version
    Put16(header, 0x1030);  // memory flags
    Put16(header, 0x0409);  // language
    Put32(header, 0);       // version
    Put32(header, 0);       // characteristics
    Put32(bytes_, static_cast<uint32_t>(data.size()));
    // The header size counts the two size fields too: ordinal ids give 8 + 8 + 16 = 32, so the
    // opening entry ends at offset 32.
    Put32(bytes_, static_cast<uint32_t>(8 + header.size()));
    bytes_.insert(bytes_.end(), header.begin(), header.end());
    // Data is followed by padding to a multiple of 4, so the next entry starts aligned.
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    while (bytes_.size() % 4 != 0) bytes_.push_back(0);
    return *this;
  }

  const std::vector<uint8_t>& bytes() const { return bytes_; }

  // Little-endian; only the low 16 bits of v are written. Public so tests can hand-build malformed
  // entries.
  static void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  }
  static void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
  }

 private:
  // An ordinal is 0xFFFF followed by its number; a string is its UTF-16 units and a zero
  // terminator, so u"LOGO" takes 10 bytes.
  static void PutId(std::vector<uint8_t>& out, const Id& id) {
    if (const auto* ordinal = std::get_if<uint16_t>(&id)) {
      Put16(out, 0xFFFF);
      Put16(out, *ordinal);
    } else {
      for (char16_t c : std::get<std::u16string>(id)) Put16(out, c);
      Put16(out, 0);
    }
  }

  std::vector<uint8_t> bytes_;
};

// The program's own compiled resources.
inline std::vector<uint8_t> VelloranRes() {
  return std::vector<uint8_t>(kVelloranResources, kVelloranResources + kVelloranResourcesSize);
}

// Little-endian reads for looking inside resource data.
inline uint16_t Word(const uint8_t* p) {
  // The caller must have at least two readable bytes at p; Dword needs four.
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
inline uint32_t Dword(const uint8_t* p) {
  return Word(p) | static_cast<uint32_t>(Word(p + 2)) << 16;
}

}  // namespace restest
