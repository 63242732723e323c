#include "launch/program_path.h"

#include "kernel/text.h"

namespace launch {

namespace {

size_t FindExeEnd(const std::u16string& text) {
  for (size_t i = 0; i + 4 <= text.size(); ++i)
    if (kernel::EqualsNoCase(std::u16string_view(text).substr(i, 4), u".exe")) return i + 4;
  return std::u16string::npos;
}

size_t FindBlankOutsideQuotes(const std::u16string& text) {
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'"') quoted = !quoted;
    if (text[i] == u' ' && !quoted) return i;
  }
  return text.size();
}

}  // namespace

ProgramCommand SplitProgramCommand(const std::u16string& target) {
  size_t end = FindExeEnd(target);
  if (end == std::u16string::npos) end = FindBlankOutsideQuotes(target);
  // A quote that closes the path right after ".exe" belongs to the path.
  if (end < target.size() && target[end] == u'"') ++end;
  ProgramCommand command;
  std::u16string_view path = std::u16string_view(target).substr(0, end);
  command.path.reserve(path.size());
  for (char16_t c : path)
    if (c != u'"') command.path.push_back(c);
  size_t args = target.find_first_not_of(u' ', end);
  if (args != std::u16string::npos) command.arguments = target.substr(args);
  return command;
}

bool EndsWithNoCase(const std::u16string& text, std::u16string_view suffix) {
  return text.size() >= suffix.size() &&
         kernel::EqualsNoCase(std::u16string_view(text).substr(text.size() - suffix.size()),
                              suffix);
}

}  // namespace launch
