// Writing the registry file.
#include <cstdio>
#include <optional>

#include "kernel/text.h"
#include "registry/registry_file.h"

namespace reg {

namespace {

void AppendHexUnit(std::string& out, char16_t unit) {
  char text[8];
  snprintf(text, sizeof text, "\\u%04x", static_cast<unsigned>(unit));
  out += text;
}

// Units written as they are, as UTF-8: not control characters, DEL, the two escaped characters, or
// surrogates, which need a pair to have a UTF-8 form.
bool IsPlainUnit(char16_t c) {
  return c >= 0x20 && c != 0x7F && c != u'\\' && c != u'"' && (c < 0xD800 || c >= 0xE000);
}

void AppendQuoted(std::string& out, std::u16string_view text) {
  out += '"';
  for (size_t i = 0; i < text.size();) {
    // A run of units that need no escape is converted at once.
    size_t run = i;
    while (run < text.size() && IsPlainUnit(text[run])) ++run;
    if (run > i) {
      out += kernel::Utf8(text.substr(i, run - i));
      i = run;
      continue;
    }
    char16_t c = text[i];
    if (c == u'\\') {
      out += "\\\\";
    } else if (c == u'"') {
      out += "\\\"";
    } else if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
               text[i + 1] < 0xE000) {
      out += kernel::Utf8(text.substr(i, 2));
      ++i;
    } else {
      AppendHexUnit(out, c);  // a control character, or an unpaired surrogate (no UTF-8 form)
    }
    ++i;
  }
  out += '"';
}

// The units of a REG_SZ that holds exactly one terminated text, else nullopt.
std::optional<std::u16string> CleanText(const std::vector<uint8_t>& data) {
  // REG_SZ data is little-endian UTF-16 with one terminating zero unit: bytes 41 00 00 00 give
  // "A". Odd lengths, a missing terminator or an inner zero fall back to hex bytes with the type.
  if (data.size() < 2 || data.size() % 2 != 0) return std::nullopt;
  std::u16string units(data.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  if (units.back() != 0) return std::nullopt;
  units.pop_back();
  if (units.find(u'\0') != std::u16string::npos) return std::nullopt;
  return units;
}

// Two lowercase digits per byte, comma-separated, all on one line: {0x0a, 0xff} writes "0a,ff";
// empty data writes nothing, which ParseHexBytes reads back as no bytes.
void AppendHexBytes(std::string& out, const std::vector<uint8_t>& data) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (size_t i = 0; i < data.size(); ++i) {
    if (i) out += ',';
    out += kDigits[data[i] >> 4];
    out += kDigits[data[i] & 15];
  }
}

void AppendData(std::string& out, const Value& value) {
  if (value.type == REG_SZ) {
    if (std::optional<std::u16string> text = CleanText(value.data)) {
      AppendQuoted(out, *text);
      return;
    }
  }
  // Only four-byte data fits the dword form. The bytes are little-endian: 78 56 34 12 write
  // dword:12345678. The last byte is widened before its shift so it cannot overflow an int.
  if (value.type == REG_DWORD && value.data.size() == 4) {
    uint32_t n = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) |
                 (static_cast<uint32_t>(value.data[3]) << 24);
    char text[24];
    snprintf(text, sizeof text, "dword:%08x", n);
    out += text;
    return;
  }
  if (value.type == REG_BINARY) {
    out += "hex:";
  } else {
    char text[24];
    snprintf(text, sizeof text, "hex(%x):", static_cast<unsigned>(value.type));
    out += text;
  }
  AppendHexBytes(out, value.data);
}

void AppendValueLine(std::string& out, const Value& value) {
  // The unnamed value is written as @, which the reader reads back as the empty name.
  if (value.name.empty())
    out += '@';
  else
    AppendQuoted(out, value.name);
  out += '=';
  AppendData(out, value);
  out += '\n';
}

void AppendSectionLine(std::string& out, const Key& key) {
  out += '[';
  out += kernel::Utf8(key.Path());
  out += "]\n";
}

// A key without values that has sub-keys needs no line of its own: the line of its first sub-key
// makes it again when read. Leaving it out keeps a deep key from writing its path once per level.
void AppendKey(std::string& out, const Key& key) {
  // A key gets a line if it has values, or if it is a non-root leaf that nothing else would
  // recreate; roots are found by name when read and never need one.
  if (!key.values.empty() || (key.parent && key.children.empty())) {
    out += '\n';
    AppendSectionLine(out, key);
    for (const Value& value : key.values) AppendValueLine(out, value);
  }
  // Children are written in the order of their folded names.
  for (const auto& [folded, child] : key.children) AppendKey(out, *child);
}

}  // namespace

std::string FormatRegistryFile(const KeyTree& tree) {
  std::string out;
  out += kRegistryFileHeader;
  out += '\n';
  // The marker makes a later read treat the groups appended after the rewrite as journal.
  out += kJournalMarker;
  out += '\n';
  for (const auto& root : tree.roots()) AppendKey(out, *root);
  return out;
}

std::string FormatKeyChange(const Key& key) {
  std::string out;
  // A section line alone recreates the key and any missing parents when read.
  AppendSectionLine(out, key);
  return out;
}

std::string FormatValueChange(const Key& key, const Value& value) {
  std::string out;
  AppendSectionLine(out, key);
  AppendValueLine(out, value);
  return out;
}

std::string FormatValueDeletion(const Key& key, std::u16string_view value_name) {
  std::string out;
  AppendSectionLine(out, key);
  if (value_name.empty())
    out += '@';
  else
    AppendQuoted(out, value_name);
  // The reader takes =- as deletion of the value.
  out += "=-\n";
  return out;
}

std::string FormatKeyDeletion(const Key& key) {
  // The minus after the bracket makes the reader detach the key with everything below it.
  return "[-" + kernel::Utf8(key.Path()) + "]\n";
}

}  // namespace reg
