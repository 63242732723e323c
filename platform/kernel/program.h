// What an executable file of the device image holds: a description of the program it runs.
// Velloran's own file names a native program linked into the runner; every other program is
// simulated from its description (its windows, its icon, whether it closes when asked).
//
// The file is JSON, for example:
//   {"program": "simulated",
//    "windows": [{"title": "Calendar", "class": "Calendar_Main", "visible": true}],
//    "closes": true,
//    "icon": {"colour": "#c03030", "glyph": "C"}}
//   {"program": "native", "native": "velloran", "icon": {...}}
//   {"program": "shell"}   (the shell: owns the Today screen's window)
//   {"program": "control_panel", "windows": [...]}   (opens the page its command line names)
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace kernel {

struct WindowSpec {
  std::u16string title;
  std::u16string class_name;
  bool visible = true;
};

struct IconSpec {
  uint32_t colour = 0x808080;  // 0xRRGGBB as written in the file
  std::u16string glyph;        // one or two characters drawn on the icon
};

struct ProgramDescription {
  enum class Kind { Simulated, Native, Shell, ControlPanel };
  Kind kind = Kind::Simulated;
  std::string native;  // for Kind::Native: the registered program's name
  std::vector<WindowSpec> windows;
  bool closes = true;  // false: the program refuses WM_CLOSE
  std::optional<IconSpec> icon;
};

// Parses the text of an executable file; nullopt when it is no program description.
std::optional<ProgramDescription> ParseProgramDescription(const std::string& text);
// Writes a description in the file's format.
std::string FormatProgramDescription(const ProgramDescription& description);

}  // namespace kernel
