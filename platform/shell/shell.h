// The Pocket PC shell: title bar, tray, notifications, menu bar, menus, message boxes. (Skeleton: the shell subsystem fills this in.)
#pragma once
#include <windows.h>

namespace device { class Device; }

namespace shell {

class Shell {
 public:
  explicit Shell(device::Device& device);
  ~Shell();

  // Starts the shell program and draws the title bar.
  void Boot();

 private:
  device::Device& device_;
};

}  // namespace shell
