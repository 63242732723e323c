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
#include <cstddef>
#include <cstdint>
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
  // The program draws for the screen's real pixels ("hi_res_aware": true in the file, as a
  // native program's HI_RES_AWARE resource says): on a VGA screen it is not scaled.
  bool hi_res_aware = false;
};

// True when a compiled resource file (.res) holds a resource of type "CEUX" named
// "HI_RES_AWARE" whose first WORD is 1: the program declares that it draws for a VGA screen's
// real pixels.
bool DeclaresHiResAware(const uint8_t* resources, size_t size);

// --- Whose coordinates the running code speaks ----------------------------------------------
// On a VGA screen a program that is not hi-res aware runs scaled: its own code speaks logical
// coordinates (half the screen's pixels), the device's code always the screen's pixels. Each
// thread knows which code runs on it now, as its call stack does: an API entry marks the
// device's code and remembers whose code called it; a window procedure marks the code of the
// window it runs for.
inline constexpr int kProcessScale = 0;  // the running process's own scale, whatever it is
struct CodeScale {
  int running = kProcessScale;  // the code running now
  int caller = kProcessScale;   // the code that made the innermost API call
};
namespace detail {
// Per thread, like the call stack it follows; constant-initialised, so that reading it costs no
// more than a load (every API entry marks it).
extern thread_local constinit CodeScale this_threads_code;
}  // namespace detail
inline const CodeScale& ThisThreadsCodeScale() {
  return detail::this_threads_code;
}

// Marks, for its lifetime, the code that runs on this thread as speaking `scale` (1: the
// screen's pixels; 2: logical coordinates; kProcessScale: its process's own).
class CodeScaleScope {
 public:
  explicit CodeScaleScope(int scale) : saved_(detail::this_threads_code) {
    detail::this_threads_code.caller = detail::this_threads_code.running;
    detail::this_threads_code.running = scale;
  }
  ~CodeScaleScope() { detail::this_threads_code = saved_; }
  CodeScaleScope(const CodeScaleScope&) = delete;
  CodeScaleScope& operator=(const CodeScaleScope&) = delete;

 private:
  CodeScale saved_;
};

// Parses the text of an executable file; nullopt when it is no program description.
std::optional<ProgramDescription> ParseProgramDescription(const std::string& text);
// Writes a description in the file's format.
std::string FormatProgramDescription(const ProgramDescription& description);

}  // namespace kernel
