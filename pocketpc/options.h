// The runner's command line: which device image to boot, how to show the screen, and what a
// headless run does.
#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace pocketpc {

// The key Velloran keeps its settings and panes under.
inline constexpr char kVelloranRegistryKey[] =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Apps\\Brimwell Velloran";

struct Options {
  std::filesystem::path image;  // empty: the default image folder in the user's data folder
  bool fresh = false;           // write the built-in image over the image folder first
  int screen_width = 240;
  int screen_height = 320;
  int scale = 2;  // window pixels per device pixel
  bool headless = false;
  std::filesystem::path script;      // headless: the script to run (empty: none)
  std::filesystem::path screenshot;  // headless: PNG of the screen at the end (empty: none)
  std::filesystem::path state;       // headless: state dump at the end (empty: none)
  // The registry keys a state dump holds (with everything below them) besides the device's own,
  // when the registry is too large to dump whole: Velloran's settings key, then each
  // --state-registry KEY.
  std::vector<std::string> state_registry = {kVelloranRegistryKey};
  bool help = false;
};

// A command line that cannot be used; what() says why in one line.
class OptionsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// argv[0] is the program's name. Throws OptionsError.
Options ParseOptions(int argc, const char* const* argv);

// The options, one a line, for --help and after an error.
std::string UsageText();

}  // namespace pocketpc
