// The floors of the platform call one way, downward: this reads the sources and fails when a
// file of a lower floor reaches a header of a floor above it, directly or through other
// platform headers. device/device.h is not followed: it only forward-declares the subsystems.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kPlatform = fs::path(VELLORAN_SOURCE_DIR) / "platform";

// The platform headers a file includes by their "folder/name.h".
std::vector<std::string> QuotedIncludes(const fs::path& file) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> found;
  std::ifstream in(file);
  std::string line;
  std::smatch match;
  while (std::getline(in, line))
    if (std::regex_search(line, match, include)) found.push_back(match[1]);
  return found;
}

// Every platform header a file reaches, device/device.h not followed.
std::set<std::string> ReachedHeaders(const fs::path& file) {
  std::set<std::string> reached;
  std::vector<fs::path> pending{file};
  while (!pending.empty()) {
    fs::path next = pending.back();
    pending.pop_back();
    for (const std::string& header : QuotedIncludes(next)) {
      if (!reached.insert(header).second || header == "device/device.h") continue;
      if (fs::exists(kPlatform / header)) pending.push_back(kPlatform / header);
    }
  }
  return reached;
}

TEST(Layering, LowerFloorsReachNoHeaderOfTheFloorsAboveThem) {
  struct Floor {
    const char* folder;
    std::vector<std::string> above;
  };
  const Floor floors[] = {
      {"kernel",
       {"wm/", "gdi/", "shell/", "controls/", "input/", "programs/", "storage/", "hardware/",
        "registry/", "resource_loader/"}},
      {"gdi", {"wm/", "shell/", "controls/", "input/", "programs/", "hardware/"}},
      {"wm", {"shell/", "controls/", "input/", "programs/", "hardware/"}},
      {"storage",
       {"image/", "registry/", "wm/", "gdi/", "shell/", "controls/", "input/", "programs/",
        "hardware/"}},
      // The image's own programs see the device through its API, as Velloran does.
      {"programs",
       {"wm/", "gdi/", "shell/", "controls/", "input/", "hardware/", "storage/", "registry/",
        "resource_loader/"}},
  };
  for (const Floor& floor : floors) {
    ASSERT_TRUE(fs::is_directory(kPlatform / floor.folder)) << floor.folder;
    for (const fs::directory_entry& entry : fs::directory_iterator(kPlatform / floor.folder)) {
      for (const std::string& header : ReachedHeaders(entry.path()))
        for (const std::string& folder : floor.above)
          EXPECT_NE(header.rfind(folder, 0), 0u)
              << entry.path().filename() << " of " << floor.folder << " reaches " << header;
    }
  }
}

}  // namespace
