/*
 * Reads and writes the JSON that describes a program, and scans a compiled .res image for one
 * flag. The parser and the formatter round-trip: the formatter omits each optional field equal to
 * the parser's default, and colours travel as #rrggbb text. DeclaresHiResAware walks entries with
 * ForEachResource, which reads each header's type and name through ReadResourceId and compares
 * them with SameAsciiText.
 */
#include "kernel/program.h"

#include <nlohmann/json.hpp>

#include "kernel/text.h"

namespace kernel {

namespace {

using nlohmann::json;

std::optional<IconSpec> ParseIcon(const json& node) {
  if (!node.is_object()) return std::nullopt;
  IconSpec icon;
  // A colour that is not # plus six characters keeps IconSpec's default; "#1a2b3c" gives 0x1A2B3C.
  // A first character that is not a hex digit makes stoul throw, and the caller's catch turns that
  // into a failed parse.
  std::string colour = node.value("colour", std::string("#808080"));
  if (colour.size() == 7 && colour[0] == '#')
    icon.colour = static_cast<uint32_t>(std::stoul(colour.substr(1), nullptr, 16));
  icon.glyph = Utf16(node.value("glyph", std::string()));
  return icon;
}

std::string FormatColour(uint32_t colour) {
  char text[8];
  // Only the low 24 bits are written, so the text is # and six hex digits, eight bytes with its
  // terminator.
  snprintf(text, sizeof text, "#%06x", colour & 0xFFFFFF);
  return text;
}

// One entry of a .res file: its type and name as text ("" for an ordinal), its data.
struct ResourceEntry {
  std::u16string type;
  std::u16string name;
  const uint8_t* data = nullptr;
  uint32_t size = 0;
};

uint32_t ReadDword(const uint8_t* p) {
  // Little-endian; the top byte is widened before its shift so it cannot reach an int's sign bit.
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Reads a type or name field at `at` within a header of `length` bytes; false when it runs
// past the header.
bool ReadResourceId(const uint8_t* header, size_t length, size_t* at, std::u16string* text) {
  text->clear();
  if (*at + 2 > length) return false;
  // An ordinal field is 0xFFFF followed by a 16-bit number, four bytes in all; its text stays
  // empty.
  if (header[*at] == 0xFF && header[*at + 1] == 0xFF) {
    *at += 4;
    return *at <= length;
  }
  for (;;) {
    if (*at + 2 > length) return false;
    char16_t c = static_cast<char16_t>(header[*at] | header[*at + 1] << 8);
    *at += 2;
    if (c == 0) return true;
    text->push_back(c);
  }
}

// Walks the entries of a .res file, stopping at the first one that is not well formed.
template <class Visit>
void ForEachResource(const uint8_t* bytes, size_t size, Visit visit) {
  size_t at = 0;
  while (size - at >= 8) {
    uint32_t data_size = ReadDword(bytes + at), header_size = ReadDword(bytes + at + 4);
    // The bounds are tested by subtracting from what is left after at, so large sizes cannot
    // overflow. The smallest header, two sizes and two ordinal fields, is 16 bytes.
    if (header_size < 16 || header_size > size - at || data_size > size - at - header_size) return;
    ResourceEntry entry;
    size_t field = 8;
    if (!ReadResourceId(bytes + at, header_size, &field, &entry.type) ||
        !ReadResourceId(bytes + at, header_size, &field, &entry.name))
      return;
    entry.data = bytes + at + header_size;
    entry.size = data_size;
    visit(entry);
    // Data is padded to four bytes: a 32-byte header with 5 bytes of data moves at by 40.
    at += header_size + ((data_size + 3) & ~size_t{3});
    // Keeping at within size stops size - at in the loop test from wrapping.
    if (at > size) return;
  }
}

bool SameAsciiText(const std::u16string& text, const char* ascii) {
  size_t i = 0;
  for (; ascii[i]; ++i) {
    if (i >= text.size()) return false;
    char16_t c = text[i];
    // Only the text side is upper-cased, so ascii must be written in capitals: u"ceux" matches
    // "CEUX".
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c != static_cast<unsigned char>(ascii[i])) return false;
  }
  return i == text.size();
}

}  // namespace

bool DeclaresHiResAware(const uint8_t* resources, size_t size) {
  bool aware = false;
  if (!resources) return false;
  ForEachResource(resources, size, [&](const ResourceEntry& entry) {
    // One matching entry whose first 16-bit value is 1 is enough; no later entry clears the flag.
    if (SameAsciiText(entry.type, "CEUX") && SameAsciiText(entry.name, "HI_RES_AWARE") &&
        entry.size >= 2 && (entry.data[0] | entry.data[1] << 8) == 1)
      aware = true;
  });
  return aware;
}

thread_local constinit CodeScale detail::this_threads_code;

std::optional<ProgramDescription> ParseProgramDescription(const std::string& text) {
  // Malformed JSON yields a discarded value, which fails the object test instead of throwing.
  json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object() || !root.contains("program") || !root["program"].is_string())
    return std::nullopt;
  try {
    ProgramDescription d;
    std::string kind = root["program"];
    if (kind == "native") {
      d.kind = ProgramDescription::Kind::Native;
      d.native = root.value("native", std::string());
    } else if (kind == "shell") {
      d.kind = ProgramDescription::Kind::Shell;
    } else if (kind == "control_panel") {
      d.kind = ProgramDescription::Kind::ControlPanel;
    } else if (kind != "simulated") {
      return std::nullopt;
    }
    if (root.contains("windows") && root["windows"].is_array()) {
      for (const json& w : root["windows"]) {
        if (!w.is_object()) continue;
        WindowSpec spec;
        spec.title = Utf16(w.value("title", std::string()));
        spec.class_name = Utf16(w.value("class", std::string()));
        spec.visible = w.value("visible", true);
        d.windows.push_back(spec);
      }
    }
    d.closes = root.value("closes", true);
    // An icon that is present but is not an object leaves d.icon empty.
    if (root.contains("icon")) d.icon = ParseIcon(root["icon"]);
    d.hi_res_aware = root.value("hi_res_aware", false);
    return d;
  } catch (const json::exception&) {
    return std::nullopt;  // a field of the wrong type: not a program description
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string FormatProgramDescription(const ProgramDescription& d) {
  json root;
  switch (d.kind) {
    case ProgramDescription::Kind::Native:
      root["program"] = "native";
      root["native"] = d.native;
      break;
    case ProgramDescription::Kind::Shell: root["program"] = "shell"; break;
    case ProgramDescription::Kind::ControlPanel: root["program"] = "control_panel"; break;
    case ProgramDescription::Kind::Simulated: root["program"] = "simulated"; break;
  }
  if (!d.windows.empty()) {
    json windows = json::array();
    for (const WindowSpec& w : d.windows)
      windows.push_back(
          {{"title", Utf8(w.title)}, {"class", Utf8(w.class_name)}, {"visible", w.visible}});
    root["windows"] = windows;
  }
  // The omitted values match the parser's defaults: closes true, hi_res_aware false.
  if (!d.closes) root["closes"] = false;
  if (d.hi_res_aware) root["hi_res_aware"] = true;
  if (d.icon)
    root["icon"] = {{"colour", FormatColour(d.icon->colour)}, {"glyph", Utf8(d.icon->glyph)}};
  return root.dump(2) + "\n";
}

}  // namespace kernel
