// The dialog manager and the controls programs use. (Skeleton: the controls subsystem fills this in.)
#pragma once
#include <windows.h>

namespace device { class Device; }

namespace controls {

class Controls {
 public:
  explicit Controls(device::Device& device);
  ~Controls();

 private:
  device::Device& device_;
};

}  // namespace controls
