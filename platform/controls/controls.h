// The dialog manager and the controls programs use: the system classes "Dialog", "STATIC",
// "BUTTON" and "EDIT", registered for every process when the device is made, and the common
// control classes that InitCommonControlsEx offers.
#pragma once
#include <windows.h>

namespace device {
class Device;
}

namespace controls {

class Controls {
 public:
  explicit Controls(device::Device& device);
  ~Controls();

  // The common control classes a program asks for (ICC_ bits); false for classes the device
  // does not have.
  bool InitCommonControls(DWORD classes);

 private:
  device::Device& device_;
};

}  // namespace controls
