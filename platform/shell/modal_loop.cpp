#include "shell/modal_loop.h"

#include "kernel/kernel.h"
#include "wm/wm.h"

namespace shell {

bool RunModalLoop(kernel::Kernel& kernel, const wm::WindowManager& wm,
                  const std::function<bool()>& done, const std::function<bool(const MSG&)>& take) {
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
    kernel.WaitUntil([&] { return done() || wm.HasMessage(pid); });
  }
}

}  // namespace shell
