// Where the controls' window procedures, entered from a program's call with a window alone, find
// the controls of the current device.
#include "controls/controls.h"
#include "device/device.h"

namespace controls {

Controls& Controls::Live() {
  return device::Device::Current().controls();
}

}  // namespace controls
