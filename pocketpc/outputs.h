// What the runner reads from a device: the screen for its window, the state dump for files.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace device {
class Device;
}

namespace pocketpc {

// The screen as the window shows it: pixels 0x00RRGGBB, `stride` pixels from one row to the
// next; `dark` while the display or the whole device is off.
struct ScreenView {
  const uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  bool dark = false;
};
ScreenView Screen(device::Device& device);

// The output files, written as WriteHostFile writes (a special file given as `file` is refused):
// the screen as an 8-bit RGB PNG, the state dump as JSON with 2-space indent. Each returns why
// the file could not be written, or nullopt.
std::optional<std::string> WriteScreenshot(device::Device& device,
                                           const std::filesystem::path& file);
// registry_keys: the keys the state dump's registry part holds when the registry is too large to
// dump whole (Options::state_registry).
std::optional<std::string> WriteState(device::Device& device, const std::filesystem::path& file,
                                      const std::vector<std::string>& registry_keys);

}  // namespace pocketpc
