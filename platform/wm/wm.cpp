// The window manager's ties to the floors below it, and the lookups of windows every other part
// of it uses.
#include "wm/wm.h"

#include "gdi/gdi.h"
#include "kernel/kernel.h"

namespace wm {

// The window manager hears from the floors below it through their hooks: a process that ends
// loses its windows and classes, a resized screen paints again, and the kernel's clock asks it for
// the next timer and its scheduler whether a program has a message waiting.
WindowManager::WindowManager(kernel::Kernel& kernel, gdi::Gdi& gdi) : kernel_(kernel), gdi_(gdi) {
  process_ended_hook_ = kernel_.process_ended_hooks().Add([this](DWORD pid) {
    DestroyWindowsOf(pid);
    std::erase_if(classes_, [pid](const auto& entry) { return entry.first.first == pid; });
  });
  kernel_.set_next_wake_up([this](uint64_t after) { return NextTimerDue(after); });
  kernel_.set_next_waiting([this](DWORD from) { return NextWaiting(from); });
  screen_resized_hook_ = gdi_.resized_hooks().Add([this] {
    InvalidateScreenRect(RECT{0, 0, gdi_.width(), gdi_.height()});
  });
}

WindowManager::~WindowManager() {
  gdi_.resized_hooks().Remove(screen_resized_hook_);
  kernel_.set_next_wake_up(nullptr);
  kernel_.set_next_waiting(nullptr);
  kernel_.process_ended_hooks().Remove(process_ended_hook_);
}

Window* WindowManager::Get(HWND window) const {
  return kernel_.handles().Get<Window>(kernel::ToValue(window));
}

HWND WindowManager::TopLevelOf(HWND window) const {
  Window* w = Get(window);
  while (w && w->is_child() && Get(w->parent)) w = Get(w->parent);
  return w ? w->hwnd() : nullptr;
}

std::vector<HWND> WindowManager::TopLevelWindows() const {
  return z_order_;
}

std::vector<HWND> WindowManager::WindowsOf(DWORD pid) const {
  std::vector<HWND> out;
  for (HWND hwnd : z_order_) {
    Window* w = Get(hwnd);
    if (w && w->pid == pid) out.push_back(hwnd);
  }
  return out;
}

}  // namespace wm
