// The window manager's message queues, sent messages, painting requests and timers.
#include <algorithm>

#include "device/device.h"
#include "kernel/kernel.h"
#include "wm/logical_messages.h"
#include "wm/scroll_bar.h"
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
  return device_.kernel().CallInProcess(pid, [=, this]() -> LRESULT {
    Window* target = Get(window);  // it may be gone by the time its thread runs
    if (!target || !target->proc) return 0;
    // The procedure's code speaks its window's coordinates, whoever sent the message.
    kernel::CodeScaleScope code(target->scale);
    return CallWithLogicalCoordinates(target->proc, window, message, wParam, lParam, target->scale);
  });
}

LRESULT WindowManager::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!Get(window)) {
    device_.kernel().set_last_error(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return CallProc(window, message, wParam, lParam);
}

bool WindowManager::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD pid;
  if (window == nullptr) {
    pid = device_.kernel().CurrentPid();
  } else {
    Window* w = Get(window);
    if (!w) {
      device_.kernel().set_last_error(ERROR_INVALID_WINDOW_HANDLE);
      return false;
    }
    pid = w->pid;
  }
  MSG msg{window, message, wParam, lParam, static_cast<DWORD>(device_.kernel().now()), {0, 0}};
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
    uint64_t now = device_.kernel().now();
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

Window* WindowManager::OutermostNeedingPaint(Window& window) const {
  Window* outermost = &window;
  for (Window* w = &window; w->is_child();) {
    w = Get(w->parent);
    if (!w) break;
    if (w->needs_paint && w->pid == window.pid) outermost = w;
  }
  return outermost;
}

// A parent that needs painting comes before its children, so that they draw over its
// background; otherwise windows come in the order of their handle slots.
Window* WindowManager::FirstToPaint(DWORD pid, HWND filter) {
  auto found = to_paint_.find(pid);
  if (found == to_paint_.end()) return nullptr;
  PaintList& list = found->second;
  for (auto it = list.begin(); it != list.end();) {
    Window* window = Get(it->second);
    if (!window || !window->needs_paint) {  // gone or painted since: no longer listed
      it = list.erase(it);
      continue;
    }
    ++it;
    Window* first = OutermostNeedingPaint(*window);
    if (filter && first->hwnd() != filter) first = window;
    if (filter && first->hwnd() != filter) continue;
    return first;
  }
  return nullptr;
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
  uint64_t now = device_.kernel().now();
  for (const Timer& timer : timers_)
    if (timer.pid == pid && timer.due <= now) return true;
  return false;
}

void WindowManager::AddDueTimersToWaiting() {
  uint64_t now = device_.kernel().now();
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

size_t WindowManager::QueueLength(DWORD pid) const {
  auto it = queues_.find(pid);
  return it == queues_.end() ? 0 : it->second.posted.size();
}

LRESULT WindowManager::Dispatch(const MSG& msg) {
  if (msg.message == WM_TIMER && msg.lParam) {
    // Only a procedure the caller gave SetTimer is called, as on the device: anything else in a
    // WM_TIMER's lParam (a number posted by hand, a procedure whose timer is gone) is dropped.
    auto proc = reinterpret_cast<TIMERPROC>(msg.lParam);
    DWORD pid = device_.kernel().CurrentPid();
    bool registered = std::any_of(timers_.begin(), timers_.end(),
                                  [&](const Timer& t) { return t.proc == proc && t.pid == pid; });
    if (registered) {
      kernel::CodeScaleScope program_code(kernel::kProcessScale);
      proc(msg.hwnd, WM_TIMER, static_cast<UINT_PTR>(msg.wParam),
           static_cast<DWORD>(device_.kernel().now()));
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
    PaintScrollBar(device_, msg.hwnd);
  }
  return result;
}

// --- Painting -----------------------------------------------------------------------------

void WindowManager::MarkNeedsPaint(Window& window, bool erase) {
  window.needs_paint = true;
  window.needs_erase = window.needs_erase || erase;
  to_paint_[window.pid][kernel::HandleTable::SlotOf(window.handle)] = window.hwnd();
  maybe_waiting_.insert(window.pid);
}

void WindowManager::ClearNeedsPaint(Window& window) {
  window.needs_paint = false;
  auto found = to_paint_.find(window.pid);
  if (found == to_paint_.end()) return;
  auto entry = found->second.find(kernel::HandleTable::SlotOf(window.handle));
  if (entry != found->second.end() && entry->second == window.hwnd()) found->second.erase(entry);
  if (found->second.empty()) to_paint_.erase(found);
}

void WindowManager::Invalidate(HWND window, bool erase) {
  Window* w = Get(window);
  if (!w) return;
  MarkNeedsPaint(*w, erase);
  for (HWND child : w->children) Invalidate(child, erase);
}

void WindowManager::Validate(HWND window) {
  if (Window* w = Get(window)) {
    ClearNeedsPaint(*w);
    w->needs_erase = false;
    ++w->validations;
  }
}

void WindowManager::Painted(HWND window, uint32_t validations) {
  Window* w = Get(window);
  if (w && w->validations == validations) ClearNeedsPaint(*w);
}

void WindowManager::InvalidateScreenRect(const RECT& screen) {
  for (kernel::Object* o : device_.kernel().handles().All(kernel::ObjectType::Window)) {
    auto* w = static_cast<Window*>(o);
    if (!w->visible() || w->minimized || w->destroying) continue;
    if (!RectEmpty(RectIntersection(w->rect, screen))) MarkNeedsPaint(*w, true);
  }
}

// --- Timers -------------------------------------------------------------------------------

UINT_PTR WindowManager::SetTimer(HWND window, UINT_PTR id, uint32_t period, TIMERPROC proc,
                                 DWORD pid) {
  if (window && !Get(window)) {
    device_.kernel().set_last_error(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (window) pid = Get(window)->pid;
  if (!window) {  // a timer without a window gets an id of its own
    UINT_PTR next = 1;
    for (const Timer& t : timers_)
      if (!t.window) next = std::max(next, t.id + 1);
    id = next;
  }
  // A period of 0 fires once per millisecond of device time rather than without pause.
  uint32_t effective = std::max<uint32_t>(period, 1);
  uint64_t due = device_.kernel().now() + effective;
  for (Timer& t : timers_) {
    if (t.window == window && t.id == id && (window || t.pid == pid)) {
      t.period = effective;
      t.due = due;
      t.proc = proc;
      return id ? id : 1;
    }
  }
  timers_.push_back(Timer{window, id, effective, due, proc, pid});
  return id ? id : 1;  // a window's timer of id 0 still succeeds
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
