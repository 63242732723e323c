// Every function the API headers declare is an entry a program can call, and every entry has
// one error path: its body runs through the guard (kernel::Guarded or kernel::GuardedCode), which
// turns what the device's floors report into the entry's return value and the last error, and
// fails the call cleanly when no device is there. This reads the sources and fails on an entry
// that is defined outside an API file of its floor, or whose body does not start in the guard.
// The C runtime's string functions (wcsrt.h) are not entries of the device: they set no last
// error and touch no device.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "platform/kernel/source_reading.h"

namespace {

using source_reading::FilesUnder;
using source_reading::PlatformFolder;
using source_reading::ReadWhole;
using source_reading::WithoutComments;

// The statement with its preprocessor lines taken out.
std::string WithoutPreprocessorLines(const std::string& statement) {
  std::istringstream lines(statement);
  std::string kept, line;
  while (std::getline(lines, line)) {
    size_t first = line.find_first_not_of(" \t");
    if (first != std::string::npos && line[first] == '#') continue;
    kept += line + '\n';
  }
  return kept;
}

// The names of the functions a header declares: statements of the form `TYPE [WINAPI] NAME(...)`.
std::set<std::string> DeclaredFunctions(const std::string& header_text) {
  static const std::regex declaration(
      R"(^\s*[A-Za-z_][\w\s\*]*?[\s\*]([A-Za-z_]\w*)\s*\([^{}]*\)\s*$)");
  std::set<std::string> names;
  std::string text = WithoutComments(header_text);
  size_t start = 0;
  for (size_t end = text.find(';'); end != std::string::npos; end = text.find(';', start)) {
    std::string statement = WithoutPreprocessorLines(text.substr(start, end - start));
    start = end + 1;
    size_t brace = statement.find_last_of("{}");
    if (brace != std::string::npos) statement = statement.substr(brace + 1);
    std::smatch match;
    if (statement.find("typedef") == std::string::npos &&
        std::regex_match(statement, match, declaration))
      names.insert(match[1]);
  }
  return names;
}

std::set<std::string> ApiEntries() {
  std::set<std::string> entries;
  for (const auto& header : FilesUnder(PlatformFolder() / "include", ".h")) {
    if (header.filename() == "wcsrt.h") continue;
    for (const std::string& name : DeclaredFunctions(ReadWhole(header))) entries.insert(name);
  }
  entries.erase("WinMain");  // the program's own entry, which the device calls
  return entries;
}

struct Definition {
  std::string file;  // relative to platform/
  std::string body;  // between the outer braces
};

// The body that starts at the brace `open`, without its outer braces.
std::string BodyFrom(const std::string& text, size_t open) {
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    if (text[i] == '{') ++depth;
    if (text[i] == '}' && --depth == 0) return text.substr(open + 1, i - open - 1);
  }
  return text.substr(open + 1);
}

// Definitions at file scope (a line starting with the return type) of the functions named.
std::map<std::string, std::vector<Definition>> Definitions(const std::set<std::string>& names) {
  static const std::regex head(R"(^[A-Za-z_][\w\s\*]*?[\s\*]([A-Za-z_]\w*)\()");
  std::map<std::string, std::vector<Definition>> found;
  for (const auto& file : FilesUnder(PlatformFolder(), ".cpp")) {
    std::string text = WithoutComments(ReadWhole(file));
    std::string file_name = file.lexically_relative(PlatformFolder()).generic_string();
    for (size_t start = 0, end = 0; start < text.size(); start = end + 1) {
      end = std::min(text.find('\n', start), text.size());
      std::string line = text.substr(start, end - start);
      std::smatch match;
      if (line.empty() || !std::isalpha(static_cast<unsigned char>(line[0])) ||
          !std::regex_search(line, match, head) || !names.count(match[1]))
        continue;
      size_t open = text.find_first_of("{;", start + match.length());
      if (open != std::string::npos && text[open] == '{')  // not a declaration
        found[match[1]].push_back({file_name, BodyFrom(text, open)});
    }
  }
  return found;
}

// True when the body's first statement, after any va_list set-up, goes through the guard.
bool StartsInTheGuard(const std::string& body) {
  static const std::regex guarded(R"(^(?:va_list\s+\w+;|va_start\s*\([^;]*\);|\s)*)"
                                  R"((?:return\s+|[\w\s\*]+=\s*)?(?:kernel::)?Guarded(?:Code)?\b)");
  return std::regex_search(body, guarded);
}

std::string Problem(const std::vector<Definition>& definitions) {
  if (definitions.empty()) return "not defined by the platform";
  if (definitions.size() > 1) return "defined more than once";
  const Definition& definition = definitions.front();
  std::string name = std::filesystem::path(definition.file).filename().string();
  if (name.size() < 8 || name.compare(name.size() - 8, 8, "_api.cpp") != 0)
    return "defined in " + definition.file + ", not in an API file (*_api.cpp)";
  if (!StartsInTheGuard(definition.body))
    return "its body in " + definition.file + " does not run through kernel::Guarded";
  return "";
}

TEST(ApiEntries, EveryEntryIsDefinedInAnApiFileAndRunsThroughTheGuard) {
  std::set<std::string> entries = ApiEntries();
  // The reading of the headers itself: entries of every kind of header are found.
  for (const char* known : {"CreateWindowExW", "RegOpenKeyExW", "MessageBoxW", "GetTickCount",
                            "SHGetSpecialFolderPath", "ExtEscape", "Shell_NotifyIcon"})
    ASSERT_TRUE(entries.count(known)) << known << " not read from the API headers";
  std::map<std::string, std::vector<Definition>> definitions = Definitions(entries);
  for (const std::string& entry : entries) {
    std::string problem = Problem(definitions[entry]);
    EXPECT_EQ(problem, "") << entry;
  }
}

TEST(ApiEntries, TheGuardCheckTellsAGuardedBodyFromAnUnguardedOne) {
  struct Case {
    const char* body;
    bool guarded;
  } cases[] = {
      {"\n  return Guarded<BOOL>(FALSE, [&] { return TRUE; });\n", true},
      {"\n  return kernel::GuardedCode([&] { return 0; });\n", true},
      {"\n  kernel::Guarded([&] { Run(); });\n", true},
      {"\n  va_list args;\n  va_start(args, format);\n  int n = Guarded<int>(0, [&] {});\n", true},
      {"\n  return IsWindowInternal(window);\n", false},
      {"\n  Wm().Touch();\n  return Guarded<BOOL>(FALSE, [&] { return TRUE; });\n", false},
      {"\n  return UnGuarded<BOOL>(FALSE, [&] { return TRUE; });\n", false},
  };
  for (const Case& c : cases) EXPECT_EQ(StartsInTheGuard(c.body), c.guarded) << c.body;
}

}  // namespace
