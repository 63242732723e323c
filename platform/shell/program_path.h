// How the shell reads a command line or a shortcut's target: the program path (up to and
// including ".exe", or up to the first blank outside quotes) and the arguments behind it.
#pragma once
#include <string>

namespace shell {

struct ProgramCommand {
  std::u16string path;       // quotes removed
  std::u16string arguments;  // leading blanks removed
};

ProgramCommand SplitProgramCommand(const std::u16string& target);

}  // namespace shell
