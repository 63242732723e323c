// The window manager's message queues: sent messages, posted ones and the quit message, what a
// process takes next, and the dispatch of what it took.
#include <algorithm>

#include "kernel/kernel.h"
#include "wm/logical_messages.h"
#include "wm/wm.h"

namespace wm {

namespace {
bool InRange(UINT message, UINT min, UINT max) {
  return (min == 0 && max == 0) || (message >= min && message <= max);
}
}  // namespace

LRESULT WindowManager::CallProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Get(window);
  if (!w || !w->proc) return 0;
  DWORD pid = w->pid;
  return kernel_.CallInProcess(pid, [=, this]() -> LRESULT {
    Window* target = Get(window);  // it may be gone by the time its thread runs
    if (!target || !target->proc) return 0;
    // The procedure's code speaks its window's coordinates, whoever sent the message.
    kernel::CodeScaleScope code(target->scale);
    return CallWithLogicalCoordinates(target->proc, window, message, wParam, lParam, target->scale);
  });
}

LRESULT WindowManager::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallProc(window, message, wParam, lParam);
}

kernel::Result<bool> WindowManager::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD pid;
  if (window == nullptr) {
    pid = kernel_.CurrentPid();
  } else {
    Window* w = Get(window);
    if (!w) return kernel::Failed(ERROR_INVALID_WINDOW_HANDLE);
    pid = w->pid;
  }
  MSG msg{window, message, wParam, lParam, static_cast<DWORD>(kernel_.now()), {0, 0}};
  queues_[pid].posted.push_back(msg);
  maybe_waiting_.insert(pid);
  return true;
}

void WindowManager::PostQuit(DWORD pid, int exit_code) {
  Queue& queue = queues_[pid];
  queue.quit = true;
  queue.quit_code = exit_code;
  maybe_waiting_.insert(pid);
}

bool WindowManager::TakeMessage(DWORD pid, HWND filter, UINT min, UINT max, bool remove, MSG* msg) {
  Queue& queue = queues_[pid];
  auto wanted = [&](HWND hwnd) { return !filter || hwnd == filter; };
  // 1. Posted messages, in order.
  for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
    if (!wanted(it->hwnd) || !InRange(it->message, min, max)) continue;
    *msg = *it;
    if (remove) queue.posted.erase(it);
    return true;
  }
  // 2. The quit message, once the posted ones are gone.
  if (queue.quit && InRange(WM_QUIT, min, max)) {
    *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue.quit_code), 0, 0, {0, 0}};
    if (remove) queue.quit = false;
    return true;
  }
  // 3. WM_PAINT for a window that needs painting (it stays until validated).
  if (InRange(WM_PAINT, min, max)) {
    if (Window* first = FirstToPaint(pid, filter)) {
      *msg = MSG{first->hwnd(), WM_PAINT, 0, 0, 0, {0, 0}};
      return true;
    }
  }
  // 4. Due timers.
  if (InRange(WM_TIMER, min, max)) {
    uint64_t now = kernel_.now();
    for (Timer& timer : timers_) {
      if (timer.pid != pid || timer.due > now || !wanted(timer.window)) continue;
      *msg = MSG{timer.window,
                 WM_TIMER,
                 timer.id,
                 reinterpret_cast<LPARAM>(timer.proc),
                 static_cast<DWORD>(now),
                 {0, 0}};
      if (remove) timer.due = now + timer.period;
      return true;
    }
  }
  return false;
}

bool WindowManager::HasMessage(DWORD pid) const {
  auto it = queues_.find(pid);
  if (it != queues_.end() && (!it->second.posted.empty() || it->second.quit)) return true;
  if (auto paint = to_paint_.find(pid); paint != to_paint_.end()) {
    for (const auto& [slot, hwnd] : paint->second) {
      Window* w = Get(hwnd);
      if (w && w->needs_paint) return true;
    }
  }
  uint64_t now = kernel_.now();
  for (const Timer& timer : timers_)
    if (timer.pid == pid && timer.due <= now) return true;
  return false;
}

void WindowManager::AddDueTimersToWaiting() {
  uint64_t now = kernel_.now();
  for (const Timer& timer : timers_)
    if (timer.due <= now) maybe_waiting_.insert(timer.pid);
}

std::optional<DWORD> WindowManager::NextWaiting(DWORD from) {
  AddDueTimersToWaiting();
  for (auto it = maybe_waiting_.lower_bound(from); it != maybe_waiting_.end();) {
    if (HasMessage(*it)) return *it;
    it = maybe_waiting_.erase(it);
  }
  return std::nullopt;
}

LRESULT WindowManager::Dispatch(const MSG& msg) {
  if (msg.message == WM_TIMER && msg.lParam) {
    // Only a procedure the caller gave SetTimer is called, as on the device: anything else in a
    // WM_TIMER's lParam (a number posted by hand, a procedure whose timer is gone) is dropped.
    auto proc = reinterpret_cast<TIMERPROC>(msg.lParam);
    DWORD pid = kernel_.CurrentPid();
    bool registered = std::any_of(timers_.begin(), timers_.end(),
                                  [&](const Timer& t) { return t.proc == proc && t.pid == pid; });
    if (registered) {
      kernel::CodeScaleScope program_code(kernel::kProcessScale);
      proc(msg.hwnd, WM_TIMER, static_cast<UINT_PTR>(msg.wParam),
           static_cast<DWORD>(kernel_.now()));
    }
    return 0;
  }
  Window* w = Get(msg.hwnd);
  if (!w) return 0;
  uint32_t validations = w->validations;
  LRESULT result = CallProc(msg.hwnd, msg.message, msg.wParam, msg.lParam);
  // A window that does not validate itself on WM_PAINT would be asked again at once, forever;
  // the stand-in validates it after the dispatch so that such a program cannot spin the device.
  if (msg.message == WM_PAINT) {
    Painted(msg.hwnd, validations);
    PaintScrollBar(msg.hwnd);
  }
  return result;
}

}  // namespace wm
