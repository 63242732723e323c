// Fuzzes the runner's script reader: any text is read without a fault into commands whose
// fields are within the ranges the script runner relies on, or stops at the first line that
// cannot be read, which no command read comes from. Lines are read on their own: the text before
// a bad line reads as the same commands without it.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pocketpc/script.h"

namespace {

void CheckCommand(const pocketpc::Command& c) {
  using pocketpc::CommandKind;
  switch (c.kind) {
    case CommandKind::Tap:
    case CommandKind::Hold:
      if (c.x < 0 || c.x > 0xFFFF || c.y < 0 || c.y > 0xFFFF) abort();
      break;
    case CommandKind::Key:
      // A key pressed, or a character (one unit or a surrogate pair) typed.
      if ((c.vk == 0) == c.text.empty() || c.text.size() > 2) abort();
      break;
    case CommandKind::MenuBar:
      if (c.position < 0 || c.position > 64 || (c.position != 0 && !c.text.empty())) abort();
      break;
    case CommandKind::Battery:
      if ((c.percent < 0 || c.percent > 100) && c.percent != 255) abort();
      if (c.charging && c.on_ac) abort();
      break;
    default: break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  pocketpc::ParsedScript script = pocketpc::ParseScript(text);
  int previous = 0;
  for (const pocketpc::Command& command : script.commands) {
    if (command.line <= previous) abort();
    previous = command.line;
    CheckCommand(command);
  }
  if (!script.error) return 0;
  if (script.error->line <= previous || script.error->reason.empty()) abort();
  // The lines before the bad one, on their own.
  size_t end = 0;
  for (int line = 1; line < script.error->line; line++) end = text.find('\n', end) + 1;
  pocketpc::ParsedScript before = pocketpc::ParseScript(text.substr(0, end));
  if (before.error || before.commands.size() != script.commands.size()) abort();
  for (size_t i = 0; i < before.commands.size(); i++)
    if (before.commands[i].kind != script.commands[i].kind ||
        before.commands[i].line != script.commands[i].line)
      abort();
  return 0;
}
