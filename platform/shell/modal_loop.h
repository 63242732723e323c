// The nested message loop of the shell's modal calls (popup menus, message boxes): the caller
// keeps dispatching its own messages (its timers, its paints, the modal window's) until the
// user answers.
#pragma once
#include <functional>

#include <windows.h>

namespace kernel {
class Kernel;
}
namespace wm {
class WindowManager;
}

namespace shell {

// Runs until done() holds and returns true; false when the wait had to end unanswered: on the
// driver thread (no user can answer there) or when the caller's quit message arrived (it is
// posted again, so that the caller's own loop still sees it). A message that `take` takes (a
// key an open menu answers) is not dispatched.
bool RunModalLoop(kernel::Kernel& kernel, const wm::WindowManager& wm,
                  const std::function<bool()>& done,
                  const std::function<bool(const MSG&)>& take = nullptr);

}  // namespace shell
