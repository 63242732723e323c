// The device's user: taps, tap-and-hold, keys, text, menu and box answers. (Skeleton: the input subsystem fills this in.)
#pragma once
#include <windows.h>

namespace device { class Device; }

namespace input {

class Input {
 public:
  explicit Input(device::Device& device);
  ~Input();

 private:
  device::Device& device_;
};

}  // namespace input
