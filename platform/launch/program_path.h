// How the shell reads a command line or a shortcut's target: the program path (up to and
// including ".exe", or up to the first blank outside quotes) and the arguments behind it.
#pragma once
#include <string>
#include <string_view>

namespace launch {

// Shortcuts to shortcuts are followed this far, and no further (they may form a ring).
inline constexpr int kMaxShortcutHops = 4;

struct ProgramCommand {
  std::u16string path;       // quotes removed
  std::u16string arguments;  // leading blanks removed
};

ProgramCommand SplitProgramCommand(const std::u16string& target);

// Whether a path ends in `suffix` (".exe", ".lnk"), in any case.
bool EndsWithNoCase(const std::u16string& text, std::u16string_view suffix);

}  // namespace launch
