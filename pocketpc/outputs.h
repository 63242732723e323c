// What the runner reads from a device: the screen for its window, the state dump for files.
#pragma once
#include <cstdint>
#include <filesystem>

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

// The state dump as JSON with 2-space indent; false when the file cannot be written.
bool WriteState(device::Device& device, const std::filesystem::path& file);

}  // namespace pocketpc
