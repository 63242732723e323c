// Battery, power, display, LEDs, rotation and reset. (Skeleton: the hardware subsystem fills this in.)
#pragma once
#include <windows.h>

namespace device { class Device; }

namespace hw {

class Hardware {
 public:
  explicit Hardware(device::Device& device);
  ~Hardware();

 private:
  device::Device& device_;
};

}  // namespace hw
