// The registry: keys and typed values, persisted in the device image. (Skeleton: the registry subsystem fills this in.)
#pragma once
#include <windows.h>

namespace device { class Device; }

namespace reg {

class Registry {
 public:
  explicit Registry(device::Device& device);
  ~Registry();

  // Reads the registry file of the device image (an empty registry when there is none).
  void Load();

 private:
  device::Device& device_;
};

}  // namespace reg
