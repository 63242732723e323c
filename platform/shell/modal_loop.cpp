#include "shell/modal_loop.h"

#include "device/device.h"
#include "kernel/kernel.h"
#include "wm/wm.h"

namespace shell {

bool RunModalLoop(const std::function<bool()>& done, const std::function<bool(const MSG&)>& take) {
  device::Device& device = device::Device::Current();
  kernel::Kernel& kernel = device.kernel();
  if (kernel.OnDriverThread()) return kernel.WaitUntil(done);
  DWORD pid = kernel.CurrentPid();
  for (;;) {
    MSG msg;
    while (!done() && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
      }
      if (!take || !take(msg)) DispatchMessageW(&msg);
    }
    if (done()) return true;
    kernel.WaitUntil([&] { return done() || device.wm().HasMessage(pid); });
  }
}

}  // namespace shell
