#include "hardware/hardware.h"

namespace hw {

Hardware::Hardware(device::Device& device) : device_(device) {}
Hardware::~Hardware() = default;

}  // namespace hw
