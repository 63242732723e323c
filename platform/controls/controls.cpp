#include "controls/controls.h"

namespace controls {

Controls::Controls(device::Device& device) : device_(device) {}
Controls::~Controls() = default;

}  // namespace controls
