// The program is Windows CE code: its files include the device's API headers (platform/include)
// and the program's own headers, nothing else. The build keeps its include path to those; this
// reads every program file so that a relative path or a host header cannot slip past either.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kProgramFolders = {"app", "tasks", "launcher", "config",
                                                  "resources"};

bool IsProgramSource(const fs::path& file) {
  std::string ext = file.extension().string();
  return ext == ".cpp" || ext == ".h" || ext == ".rc";
}

// True when `file` exists and lies inside one of the program's folders of `root`.
bool InProgramFolders(const fs::path& root, const fs::path& file) {
  std::error_code error;
  fs::path real = fs::weakly_canonical(file, error);
  if (error || !fs::is_regular_file(real)) return false;
  for (const std::string& folder : kProgramFolders) {
    fs::path base = fs::weakly_canonical(root / folder, error);
    auto [end, ignored] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
    if (!error && end == base.end()) return true;
  }
  return false;
}

// The C runtime headers that the device's SDK and a desktop SDK both have. The program includes
// them for what it uses of the C library (_snwprintf, offsetof, rand); here they are the host's,
// and the device's API headers declare the wide-character calls.
const std::vector<std::string> kCRuntimeHeaders = {"stddef.h", "stdio.h", "stdlib.h"};

// Whether one include of a program file is allowed: <name> must be an API header of the
// device or a C runtime header; "path" must name a program file, from the including file's
// folder or from the root.
bool Allowed(const fs::path& root, const fs::path& includer, bool angled, const std::string& name) {
  if (angled)
    return fs::is_regular_file(root / "platform" / "include" / name) ||
           std::find(kCRuntimeHeaders.begin(), kCRuntimeHeaders.end(), name) != kCRuntimeHeaders.end();
  return InProgramFolders(root, includer.parent_path() / name) ||
         InProgramFolders(root, root / name);
}

// Every include of the program's files under `root` that is not allowed, as "file: include".
std::vector<std::string> ForeignIncludes(const fs::path& root) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<std::string> foreign;
  for (const std::string& folder : kProgramFolders) {
    if (!fs::is_directory(root / folder)) continue;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file() || !IsProgramSource(entry.path())) continue;
      std::ifstream in(entry.path());
      std::string line;
      std::smatch match;
      while (std::getline(in, line)) {
        if (!std::regex_search(line, match, kInclude)) continue;
        if (!Allowed(root, entry.path(), match[1] == "<", match[2]))
          foreign.push_back(fs::relative(entry.path(), root).string() + ": " + match[2].str());
      }
    }
  }
  return foreign;
}

// The device headers a program includes by name, as docs/architecture.md lists them.
const std::vector<std::string> kProgramApiHeaders = {
    "windows.h", "aygshell.h", "commctrl.h", "shellapi.h", "nled.h", "pkfuncs.h", "cpl.h"};

TEST(ProgramBoundary, EachApiHeaderOfTheProgramExistsAndIsDocumented) {
  fs::path root = VELLORAN_SOURCE_DIR;
  std::ifstream doc(root / "docs" / "architecture.md");
  std::string text((std::istreambuf_iterator<char>(doc)), std::istreambuf_iterator<char>());
  for (const std::string& header : kProgramApiHeaders) {
    SCOPED_TRACE(header);
    EXPECT_TRUE(fs::is_regular_file(root / "platform" / "include" / header));
    EXPECT_NE(text.find("<" + header + ">"), std::string::npos);
  }
}

TEST(ProgramBoundary, ProgramFilesIncludeOnlyTheApiAndTheirOwnHeaders) {
  EXPECT_EQ(ForeignIncludes(VELLORAN_SOURCE_DIR), std::vector<std::string>{});
}

// The check itself, on a small tree: each way out of the program is named, the ways in are not.
TEST(ProgramBoundary, EveryWayOutOfTheProgramIsNamed) {
  fs::path root = NewTempFolder("boundary");
  fs::create_directories(root / "platform" / "include");
  fs::create_directories(root / "platform" / "kernel");
  fs::create_directories(root / "app");
  fs::create_directories(root / "tasks");
  std::ofstream(root / "platform" / "include" / "windows.h") << "";
  std::ofstream(root / "platform" / "kernel" / "kernel.h") << "";
  std::ofstream(root / "tasks" / "task_list.h") << "";
  std::ofstream(root / "app" / "main.cpp") << "#include <windows.h>\n"
                                              "#include \"tasks/task_list.h\"\n"
                                              "#include \"../tasks/task_list.h\"\n"
                                              "#include \"kernel/kernel.h\"\n"
                                              "#include \"platform/kernel/kernel.h\"\n"
                                              "#include \"../platform/kernel/kernel.h\"\n"
                                              "  #  include <cstdio>\n"
                                              "#include <stdio.h>\n"
                                              "#include \"missing.h\"\n";
  std::vector<std::string> expected = {
      "app/main.cpp: kernel/kernel.h",
      "app/main.cpp: platform/kernel/kernel.h",
      "app/main.cpp: ../platform/kernel/kernel.h",
      "app/main.cpp: cstdio",
      "app/main.cpp: missing.h",
  };
  EXPECT_EQ(ForeignIncludes(root), expected);
  RemoveTempFolder(root);
}

}  // namespace
