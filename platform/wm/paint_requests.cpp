// Painting requests: which windows need painting, kept per process in the order their WM_PAINT
// comes, and the invalidation and validation that change them.
#include "kernel/kernel.h"
#include "wm/wm.h"

namespace wm {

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
  for (kernel::Object* o : kernel_.handles().All(kernel::ObjectType::Window)) {
    auto* w = static_cast<Window*>(o);
    if (!w->visible() || w->minimized || w->destroying) continue;
    if (!RectEmpty(RectIntersection(w->rect, screen))) MarkNeedsPaint(*w, true);
  }
}

}  // namespace wm
