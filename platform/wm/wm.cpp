#include "wm/wm.h"

#include <algorithm>

#include "device/device.h"
#include "gdi/api_common.h"
#include "gdi/gdi.h"
#include "kernel/kernel.h"
#include "kernel/text.h"
#include "wm/metrics.h"

namespace wm {

namespace {
bool IsTopmost(const Window& w) {
  return (w.ex_style & WS_EX_TOPMOST) != 0;
}
}  // namespace

// The window manager hears from the floors below it through their hooks: a process that ends
// loses its windows and classes, a resized screen paints again, and the kernel's clock asks it for
// the next timer and its scheduler whether a program has a message waiting.
WindowManager::WindowManager(device::Device& device) : device_(device) {
  kernel::Kernel& kernel = device_.kernel();
  process_ended_hook_ = kernel.process_ended_hooks().Add([this](DWORD pid) {
    DestroyWindowsOf(pid);
    std::erase_if(classes_, [pid](const auto& entry) { return entry.first.first == pid; });
  });
  kernel.set_next_wake_up([this](uint64_t after) { return NextTimerDue(after); });
  kernel.set_next_waiting([this](DWORD from) { return NextWaiting(from); });
  gdi::Gdi& gdi = device_.gdi();
  screen_resized_hook_ = gdi.resized_hooks().Add([this, &gdi] {
    InvalidateScreenRect(RECT{0, 0, gdi.width(), gdi.height()});
  });
}

WindowManager::~WindowManager() {
  device_.gdi().resized_hooks().Remove(screen_resized_hook_);
  device_.kernel().set_next_wake_up(nullptr);
  device_.kernel().set_next_waiting(nullptr);
  device_.kernel().process_ended_hooks().Remove(process_ended_hook_);
}

// --- Classes ------------------------------------------------------------------------------

ATOM WindowManager::RegisterClass(const WindowClass& cls, DWORD pid) {
  auto key = std::make_pair(pid, cls.name);
  for (auto& [k, existing] : classes_)
    if (k.first == pid && kernel::EqualsNoCase(k.second, cls.name)) return 0;
  WindowClass copy = cls;
  copy.pid = pid;
  classes_[key] = copy;
  return next_atom_++;
}

bool WindowManager::UnregisterClass(const std::u16string& name, DWORD pid) {
  for (auto it = classes_.begin(); it != classes_.end(); ++it) {
    if (it->first.first == pid && kernel::EqualsNoCase(it->first.second, name)) {
      classes_.erase(it);
      return true;
    }
  }
  return false;
}

const WindowClass* WindowManager::FindClass(const std::u16string& name, DWORD pid) const {
  const WindowClass* system = nullptr;
  for (auto& [key, cls] : classes_) {
    if (!kernel::EqualsNoCase(key.second, name)) continue;
    if (key.first == pid) return &cls;
    if (key.first == 0) system = &cls;
  }
  return system;
}

// --- Windows ------------------------------------------------------------------------------

Window* WindowManager::Get(HWND window) const {
  return device_.kernel().handles().Get<Window>(kernel::ToValue(window));
}

HWND WindowManager::TopLevelOf(HWND window) const {
  Window* w = Get(window);
  while (w && w->is_child() && Get(w->parent)) w = Get(w->parent);
  return w ? w->hwnd() : nullptr;
}

void WindowManager::InsertTopLevel(HWND window, bool topmost) {
  auto it = z_order_.begin();
  if (!topmost)  // below every topmost window
    while (it != z_order_.end() && Get(*it) && IsTopmost(*Get(*it))) ++it;
  z_order_.insert(it, window);
}

HWND WindowManager::Create(const CreateParams& p, DWORD pid) {
  kernel::Kernel& kernel = device_.kernel();
  const WindowClass* cls = FindClass(p.class_name, pid);
  if (!cls) {
    kernel.set_last_error(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  Window* parent = Get(p.parent);
  bool child = (p.style & WS_CHILD) != 0;
  if ((child && !parent) || (p.parent && !parent)) {
    kernel.set_last_error(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  auto owned = std::make_unique<Window>();
  Window& w = *owned;
  w.class_name = cls->name;
  w.proc = cls->proc;
  w.title = p.title;
  w.style = p.style;
  w.ex_style = p.ex_style;
  w.id = child ? p.id : 0;
  w.pid = pid;
  w.instance = p.instance;
  w.background = cls->background;
  w.no_activate = p.no_activate;
  // The device's classes (controls, the shell's bars) draw in the screen's pixels themselves.
  w.scale = cls->pid != 0 ? p.scale : 1;
  w.extra.assign(static_cast<size_t>(std::max(cls->window_extra, 0)), 0);
  int width = p.width, height = p.height;
  int x = p.x, y = p.y;
  if (x == CW_USEDEFAULT) x = 0;
  if (y == CW_USEDEFAULT) y = DeviceMetric(device_.gdi(), SM_CYCAPTION);
  if (width == CW_USEDEFAULT) width = device_.gdi().width();
  if (height == CW_USEDEFAULT) height = device_.gdi().height() - y;
  if (child) {
    POINT origin = ClientOrigin(parent->hwnd());
    x += origin.x;
    y += origin.y;
    w.parent = parent->hwnd();
  } else if (parent) {
    w.owner = TopLevelOf(parent->hwnd());
  }
  w.rect = RECT{x, y, x + width, y + height};
  HWND hwnd = kernel::FromValue<HWND>(kernel.handles().Add(std::move(owned)));
  if (child)
    parent->children.push_back(hwnd);
  else
    InsertTopLevel(hwnd, IsTopmost(w));
  if (p.prepare) p.prepare(w);

  CREATESTRUCTW create{p.param,
                       p.instance,
                       nullptr,
                       p.parent,
                       height,
                       width,
                       y,
                       x,
                       (LONG)p.style,
                       p.title.c_str(),
                       p.class_name.c_str(),
                       p.ex_style};
  LRESULT result = CallProc(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create));
  Window* created = Get(hwnd);
  if (!created) return nullptr;  // destroyed while it was being created
  if (result == -1) {
    Destroy(hwnd);
    kernel.set_last_error(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The new window hears its size and place, then is shown as ShowWindow would show it.
  SendSizeAndPlace(hwnd);
  created = Get(hwnd);
  if (created && created->visible()) {
    CallProc(hwnd, WM_SHOWWINDOW, TRUE, 0);
    created = Get(hwnd);
    if (created) Invalidate(hwnd, true);
    if (created && !child && !created->no_activate) Activate(hwnd);
  }
  return Get(hwnd) ? hwnd : nullptr;
}

void WindowManager::SendSizeAndPlace(HWND window) {
  RECT client = ClientRect(window);
  CallProc(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  Window* w = Get(window);
  if (!w) return;
  POINT at = ClientOrigin(window);
  if (w->is_child()) {
    POINT parent = ClientOrigin(w->parent);
    at = POINT{at.x - parent.x, at.y - parent.y};
  }
  CallProc(window, WM_MOVE, 0, MAKELPARAM(at.x, at.y));
}

void WindowManager::RemoveFromZOrder(HWND window) {
  z_order_.erase(std::remove(z_order_.begin(), z_order_.end(), window), z_order_.end());
}

void WindowManager::DestroyTree(Window& w, bool send_messages) {
  HWND hwnd = w.hwnd();
  w.destroying = true;
  RECT area = w.rect;
  bool was_visible = w.visible() && !w.minimized;
  // A top-level window is hidden first, so that activation has passed on before it is told;
  // then owned windows go, then the window itself is told, then its children.
  if (send_messages && !w.is_child() && w.visible()) {
    w.style &= ~WS_VISIBLE;
    if (active_ == hwnd) ActivateNext(hwnd);
  }
  for (HWND other : std::vector<HWND>(z_order_)) {
    Window* o = Get(other);
    if (o && o->owner == hwnd && !o->destroying) DestroyTree(*o, send_messages);
  }
  if (send_messages) CallProc(hwnd, WM_DESTROY, 0, 0);
  Window* self = Get(hwnd);
  if (!self) return;
  for (HWND child : std::vector<HWND>(self->children)) {
    Window* c = Get(child);
    if (c && !c->destroying) DestroyTree(*c, send_messages);
  }
  self = Get(hwnd);
  if (!self) return;
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                               [&](const Timer& t) { return t.window == hwnd; }),
                timers_.end());
  if (Window* parent = Get(self->parent)) {
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
  }
  RemoveFromZOrder(hwnd);
  if (focus_ == hwnd) focus_ = nullptr;
  bool was_active = active_ == hwnd;
  gdi::DetachWindowDcs(hwnd);
  ClearNeedsPaint(*self);
  device_.kernel().handles().Remove(kernel::ToValue(hwnd));
  if (was_active) {
    SetForeground(nullptr);
    if (send_messages) ActivateNext(hwnd);
  }
  if (was_visible) InvalidateScreenRect(area);
}

bool WindowManager::Destroy(HWND window) {
  Window* w = Get(window);
  if (!w) {
    device_.kernel().set_last_error(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  if (!w->destroying) DestroyTree(*w, true);
  return true;
}

void WindowManager::DestroyWindowsOf(DWORD pid) {
  for (HWND hwnd : WindowsOf(pid)) {
    Window* w = Get(hwnd);
    if (w && !w->destroying) DestroyTree(*w, false);
  }
  timers_.erase(
      std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.pid == pid; }),
      timers_.end());
  queues_.erase(pid);
  to_paint_.erase(pid);
  if (!Get(active_) && !device_.kernel().shutting_down()) {
    SetForeground(nullptr);
    ActivateNext(nullptr);
  }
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

bool WindowManager::Show(HWND window, int command) {
  Window* w = Get(window);
  if (!w) {
    device_.kernel().set_last_error(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  bool was_visible = w->visible();
  RECT area = w->rect;
  // A change of visibility is told first, as WM_SHOWWINDOW.
  bool changes = command == SW_HIDE ? was_visible : command != SW_MINIMIZE && !was_visible;
  if (changes) {
    CallProc(window, WM_SHOWWINDOW, command != SW_HIDE, 0);
    w = Get(window);
    if (!w) return was_visible;
  }
  switch (command) {
    case SW_HIDE: {
      w->style &= ~WS_VISIBLE;
      if (active_ == window) ActivateNext(window);
      InvalidateScreenRect(area);
      break;
    }
    case SW_MINIMIZE: {
      // The Pocket PC has no minimized windows on screen: the window goes behind the others,
      // stays visible to its program, and the next window becomes active.
      w->minimized = true;
      if (!w->is_child()) {
        RemoveFromZOrder(window);
        auto it = z_order_.end();
        // Stay above the Today screen, which lies under every program.
        while (it != z_order_.begin()) {
          Window* below = Get(*(it - 1));
          if (!below || below->class_name != u"DesktopExplorerWindow") break;
          --it;
        }
        z_order_.insert(it, window);
      }
      if (active_ == window) ActivateNext(window);
      InvalidateScreenRect(area);
      break;
    }
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
      w->style |= WS_VISIBLE;
      Invalidate(window, true);
      break;
    default:  // SW_SHOW, SW_SHOWNORMAL, SW_RESTORE, SW_MAXIMIZE
      w->style |= WS_VISIBLE;
      w->minimized = false;
      Invalidate(window, true);
      if (!w->is_child() && !w->no_activate) Activate(window);
      break;
  }
  return was_visible;
}

bool WindowManager::Move(HWND window, const RECT& requested, bool repaint) {
  Window* w = Get(window);
  if (!w) {
    device_.kernel().set_last_error(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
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
  if (w->style & WS_VSCROLL) width -= DeviceMetric(device_.gdi(), SM_CXVSCROLL);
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
  region.Intersect(RECT{0, 0, device_.gdi().width(), device_.gdi().height()});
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
  region.Intersect(RECT{0, 0, device_.gdi().width(), device_.gdi().height()});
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

void WindowManager::BringToTop(HWND window) {
  HWND top = TopLevelOf(window);
  Window* w = Get(top);
  if (!w) return;
  RemoveFromZOrder(top);
  InsertTopLevel(top, IsTopmost(*w));
  // Owned windows stay above their owner.
  for (HWND other : std::vector<HWND>(z_order_)) {
    Window* o = Get(other);
    if (o && o->owner == top && o->visible()) {
      RemoveFromZOrder(other);
      InsertTopLevel(other, IsTopmost(*o));
      Invalidate(other, true);
    }
  }
  Invalidate(top, true);
}

void WindowManager::SetBottom(HWND window) {
  if (!Get(window)) return;
  RemoveFromZOrder(window);
  z_order_.push_back(window);
}

bool WindowManager::SetTopmost(HWND window, bool topmost) {
  Window* w = Get(window);
  if (!w) return false;
  if (topmost)
    w->ex_style |= WS_EX_TOPMOST;
  else
    w->ex_style &= ~WS_EX_TOPMOST;
  RemoveFromZOrder(window);
  InsertTopLevel(window, topmost);
  return true;
}

}  // namespace wm
