#include "pocketpc/outputs.h"

#include <fstream>

#include "device/device.h"
#include "device/state_dump.h"
#include "gdi/gdi.h"
#include "hardware/hardware.h"

namespace pocketpc {

ScreenView Screen(device::Device& device) {
  const gdi::Gdi& gdi = device.gdi();
  return {.pixels = gdi.pixels(),
          .width = gdi.width(),
          .height = gdi.height(),
          .stride = gdi.stride(),
          .dark = !device.hardware().display_on()};
}

bool WriteState(device::Device& device, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << device::StateDump(device).dump(2) << '\n';
  out.close();
  return static_cast<bool>(out);
}

}  // namespace pocketpc
