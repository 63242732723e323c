// Timers: a window's timers by id, a process's timers without a window, and when the next one
// falls due.
#include <algorithm>

#include "kernel/kernel.h"
#include "wm/wm.h"

namespace wm {

kernel::Result<UINT_PTR> WindowManager::SetTimer(HWND window, UINT_PTR id, uint32_t period,
                                                 TIMERPROC proc, DWORD pid) {
  if (window) {
    Window* w = Get(window);
    if (!w) return kernel::Failed(ERROR_INVALID_WINDOW_HANDLE);
    pid = w->pid;
  } else {  // a timer without a window gets an id of its own
    UINT_PTR next = 1;
    for (const Timer& t : timers_)
      if (!t.window) next = std::max(next, t.id + 1);
    id = next;
  }
  // A period of 0 fires once per millisecond of device time rather than without pause.
  uint32_t effective = std::max<uint32_t>(period, 1);
  uint64_t due = kernel_.now() + effective;
  for (Timer& t : timers_) {
    if (t.window == window && t.id == id && (window || t.pid == pid)) {
      t.period = effective;
      t.due = due;
      t.proc = proc;
      return UINT_PTR{id ? id : 1};
    }
  }
  timers_.push_back(Timer{window, id, effective, due, proc, pid});
  return UINT_PTR{id ? id : 1};  // a window's timer of id 0 still succeeds
}

bool WindowManager::KillTimer(HWND window, UINT_PTR id, DWORD pid) {
  auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) {
    return t.window == window && t.id == id && (window || t.pid == pid);
  });
  if (it == timers_.end()) return false;
  timers_.erase(it);
  return true;
}

std::optional<uint64_t> WindowManager::NextTimerDue(uint64_t after) const {
  std::optional<uint64_t> best;
  for (const Timer& t : timers_)
    if (t.due > after && (!best || t.due < *best)) best = t.due;
  return best;
}

}  // namespace wm
