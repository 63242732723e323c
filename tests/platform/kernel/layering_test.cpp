// The floors of the platform call one way, downward: this reads the sources and fails when a file
// of a floor reaches a header of a floor above it, directly or through other platform headers
// (device/device.h included: the device is the top floor). Only the files where the API's free
// functions enter (`*_api.cpp`, a folder's `api_common.h`, the kernel's `api_guard.h`) find the
// current device, and so may reach device/device.h; nothing else of the floors may.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/kernel/source_reading.h"

namespace {

namespace fs = std::filesystem;
using source_reading::PlatformFolder;

// How high each floor stands; a file may reach the headers of its own floor and of lower ones.
// Floors of one height (the shell, the controls, the hardware, say) do not reach each other.
const std::map<std::string, int> kFloorHeights = {
    {"kernel", 0},
    {"crt", 1},
    {"storage", 2},
    {"registry", 3},
    {"launch", 3},         // command lines, the program-file finder, ShellExecuteEx
    {"shell_folders", 3},  // the shell's named folders
    {"image", 4},
    {"gdi", 5},
    {"resource_loader", 6},
    {"file_icons", 7},  // the icons of files and programs
    {"wm", 8},
    {"shell", 9},
    {"controls", 9},
    {"hardware", 9},
    {"input", 10},
    {"device", 11},
};
// The image's own programs see the device through its API, as Velloran does, and the kernel's
// record of their process; the shell takes the desktop's window class from them.
const std::set<std::string> kProgramsReach = {"programs", "kernel"};
const int kProgramsHeight = 7;

// The platform headers a file includes by their "folder/name.h".
std::vector<std::string> IncludedHeaders(const fs::path& file) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> found;
  std::ifstream in(file);
  std::string line;
  std::smatch match;
  while (std::getline(in, line))
    if (std::regex_search(line, match, include)) found.push_back(match[1]);
  return found;
}

// Every platform header a file reaches, through the platform headers it includes.
std::set<std::string> HeadersReached(const fs::path& file) {
  std::set<std::string> reached;
  std::vector<fs::path> pending{file};
  while (!pending.empty()) {
    fs::path next = pending.back();
    pending.pop_back();
    for (const std::string& header : IncludedHeaders(next))
      if (reached.insert(header).second && fs::exists(PlatformFolder() / header))
        pending.push_back(PlatformFolder() / header);
  }
  return reached;
}

bool IsApiEntryFile(const fs::path& file) {
  std::string name = file.filename().string();
  return name == "api_common.h" || name == "api_guard.h" ||
         (name.size() > 8 && name.compare(name.size() - 8, 8, "_api.cpp") == 0);
}

int HeightOf(const std::string& folder) {
  if (folder == "programs") return kProgramsHeight;
  auto found = kFloorHeights.find(folder);
  return found == kFloorHeights.end() ? -1 : found->second;
}

// Why a file of `folder` may not reach `header`, or "" when it may.
std::string Violation(const std::string& folder, const fs::path& file, const std::string& header) {
  std::string target = header.substr(0, header.find('/'));
  if (header.find('/') == std::string::npos || target == folder) return "";
  if (target == "device" && IsApiEntryFile(file)) return "";
  if (folder == "programs")
    return kProgramsReach.count(target) ? "" : "a program reaches past the API";
  int height = HeightOf(folder), target_height = HeightOf(target);
  if (target_height < 0) return "";  // not a floor (a header of the API itself)
  return target_height < height ? "" : "a floor not below it";
}

TEST(Layering, EveryFileReachesOnlyItsOwnFloorAndTheFloorsBelow) {
  for (const fs::directory_entry& folder : fs::directory_iterator(PlatformFolder())) {
    std::string name = folder.path().filename().string();
    if (!folder.is_directory() || name == "include") continue;
    ASSERT_GE(HeightOf(name), 0) << "platform/" << name << " is on no floor of this test";
    for (const fs::path& file : source_reading::FilesUnder(folder.path(), ".cpp"))
      for (const std::string& header : HeadersReached(file))
        EXPECT_EQ(Violation(name, file, header), "") << file.filename() << " reaches " << header;
    for (const fs::path& file : source_reading::FilesUnder(folder.path(), ".h"))
      for (const std::string& header : HeadersReached(file))
        EXPECT_EQ(Violation(name, file, header), "") << file.filename() << " reaches " << header;
  }
}

TEST(Layering, TheRulesTellUpwardReachesFromDownwardOnes) {
  struct Case {
    const char* folder;
    const char* file;
    const char* header;
    bool allowed;
  } cases[] = {
      {"wm", "wm.cpp", "gdi/dc.h", true},
      {"wm", "wm.cpp", "shell/shell.h", false},
      {"wm", "wm.cpp", "device/device.h", false},
      {"wm", "window_api.cpp", "device/device.h", true},
      {"storage", "api_common.h", "device/device.h", true},
      {"shell", "menu.cpp", "controls/dialog.h", false},
      {"shell", "shell.cpp", "programs/today_screen.h", true},
      {"programs", "today_screen.cpp", "wm/wm.h", false},
      {"programs", "today_screen.cpp", "kernel/program.h", true},
      {"programs", "today_screen.cpp", "device/device.h", false},
      {"programs", "control_panel_applet_api.cpp", "device/device.h", true},
      {"kernel", "kernel.cpp", "storage/filesystem.h", false},
      {"input", "input.cpp", "shell/shell.h", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Violation(c.folder, c.file, c.header).empty(), c.allowed)
        << c.folder << "/" << c.file << " -> " << c.header;
}

}  // namespace
