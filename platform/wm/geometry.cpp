// Where windows lie: moving them, their client areas, what shows of them on the screen, and the
// window under a point.
#include <algorithm>
#include <functional>

#include "gdi/gdi.h"
#include "wm/metrics.h"
#include "wm/wm.h"

namespace wm {

kernel::Result<bool> WindowManager::Move(HWND window, const RECT& requested, bool repaint) {
  Window* w = Get(window);
  if (!w) return kernel::Failed(ERROR_INVALID_WINDOW_HANDLE);
  RECT target = requested;
  if (w->is_child()) {
    POINT origin = ClientOrigin(w->parent);
    target = RECT{target.left + origin.x, target.top + origin.y, target.right + origin.x,
                  target.bottom + origin.y};
  }
  RECT old = w->rect;
  int dx = target.left - old.left, dy = target.top - old.top;
  // Children keep their place inside the window.
  std::function<void(Window&)> shift = [&](Window& parent) {
    for (HWND child : parent.children) {
      Window* c = Get(child);
      if (!c) continue;
      c->rect = RECT{c->rect.left + dx, c->rect.top + dy, c->rect.right + dx, c->rect.bottom + dy};
      shift(*c);
    }
  };
  w->rect = target;
  if (dx || dy) shift(*w);
  if (w->visible()) {
    InvalidateScreenRect(old);
    Invalidate(window, true);
  }
  (void)repaint;
  int width = target.right - target.left, height = target.bottom - target.top;
  if (width != old.right - old.left || height != old.bottom - old.top)
    CallProc(window, WM_SIZE, 0, MAKELPARAM(width, height));
  return true;
}

RECT WindowManager::ClientRect(HWND window) const {
  Window* w = Get(window);
  if (!w) return RECT{0, 0, 0, 0};
  int width = w->rect.right - w->rect.left;
  int height = w->rect.bottom - w->rect.top;
  if (w->style & WS_VSCROLL) width -= DeviceMetric(gdi_, SM_CXVSCROLL);
  return RECT{0, 0, std::max(width, 0), std::max(height, 0)};
}

POINT WindowManager::ClientOrigin(HWND window) const {
  Window* w = Get(window);
  return w ? POINT{w->rect.left, w->rect.top} : POINT{0, 0};
}

Region WindowManager::VisibleRegion(HWND window) const {
  Window* w = Get(window);
  if (!w) return Region();
  RECT client = ClientRect(window);
  POINT origin = ClientOrigin(window);
  Region region(RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom});
  region.Intersect(RECT{0, 0, gdi_.width(), gdi_.height()});
  for (Window* p = Get(w->parent); p; p = Get(p->parent)) {
    RECT pc = ClientRect(p->hwnd());
    POINT po = ClientOrigin(p->hwnd());
    region.Intersect(RECT{po.x, po.y, po.x + pc.right, po.y + pc.bottom});
  }
  // A parent that clips its children may not paint over them; one that does not draws under
  // them first (its WM_PAINT comes before theirs) and they draw over it.
  if (w->style & WS_CLIPCHILDREN) {
    for (HWND child : w->children) {
      Window* c = Get(child);
      if (c && c->visible()) region.Subtract(c->rect);
    }
  }
  return CutByWindowsAbove(window, region);
}

Region WindowManager::ScreenRegion(HWND window, const RECT& screen) const {
  Region region(screen);
  region.Intersect(RECT{0, 0, gdi_.width(), gdi_.height()});
  return CutByWindowsAbove(window, region);
}

Region WindowManager::CutByWindowsAbove(HWND window, Region region) const {
  HWND top = TopLevelOf(window);
  Window* top_window = Get(top);
  if (!top_window || top_window->minimized) return Region();
  for (HWND above : z_order_) {
    if (above == top) break;
    Window* a = Get(above);
    if (a && a->visible() && !a->minimized) region.Subtract(a->rect);
  }
  return region;
}

HWND WindowManager::WindowFromPoint(POINT pt) const {
  auto contains = [&](const Window& w) {
    return w.visible() && pt.x >= w.rect.left && pt.x < w.rect.right && pt.y >= w.rect.top &&
           pt.y < w.rect.bottom;
  };
  for (HWND hwnd : z_order_) {
    Window* w = Get(hwnd);
    if (!w || w->minimized || !contains(*w)) continue;
    Window* found = w;
    for (bool deeper = true; deeper;) {
      deeper = false;
      for (HWND child : found->children) {
        Window* c = Get(child);
        if (c && contains(*c)) {
          found = c;
          deeper = true;
          break;
        }
      }
    }
    return found->hwnd();
  }
  return nullptr;
}

}  // namespace wm
