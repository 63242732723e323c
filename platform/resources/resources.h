// Program resources read from compiled .res files. (Skeleton: the resources subsystem fills this
// in.)
#pragma once
#include <windows.h>

namespace device {
class Device;
}

namespace res {

class Resources {
 public:
  explicit Resources(device::Device& device);
  ~Resources();

 private:
  device::Device& device_;
};

}  // namespace res
