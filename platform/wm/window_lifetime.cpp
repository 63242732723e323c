// The life of a window: the classes windows are made of, the making of a window with what it
// hears first (WM_CREATE, its size and place, its showing), and its destruction with its owned
// windows and children.
#include <algorithm>

#include "gdi/dc.h"
#include "gdi/gdi.h"
#include "kernel/kernel.h"
#include "kernel/text.h"
#include "wm/metrics.h"
#include "wm/wm.h"

namespace wm {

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

// --- Creation -----------------------------------------------------------------------------

kernel::Result<HWND> WindowManager::TryCreate(const CreateParams& p, DWORD pid) {
  const WindowClass* cls = FindClass(p.class_name, pid);
  if (!cls) return kernel::Failed(ERROR_CANNOT_FIND_WND_CLASS);
  Window* parent = Get(p.parent);
  bool child = (p.style & WS_CHILD) != 0;
  if ((child && !parent) || (p.parent && !parent))
    return kernel::Failed(ERROR_INVALID_WINDOW_HANDLE);
  HWND hwnd = Adopt(NewWindow(p, *cls, pid, parent), parent);
  if (p.prepare) p.prepare(*Get(hwnd));
  LRESULT created = SendCreate(hwnd, p);
  if (!Get(hwnd)) return HWND{nullptr};  // destroyed while it was being created
  if (created == -1) {
    Destroy(hwnd);
    return kernel::Failed(ERROR_INVALID_PARAMETER);
  }
  SendSizeAndPlace(hwnd);
  ShowNewWindow(hwnd, child);
  return Get(hwnd) ? hwnd : nullptr;
}

HWND WindowManager::Create(const CreateParams& params, DWORD pid) {
  kernel::Result<HWND> made = TryCreate(params, pid);
  return made ? made.value() : nullptr;
}

std::unique_ptr<Window> WindowManager::NewWindow(const CreateParams& p, const WindowClass& cls,
                                                 DWORD pid, Window* parent) const {
  auto w = std::make_unique<Window>();
  bool child = (p.style & WS_CHILD) != 0;
  w->class_name = cls.name;
  w->proc = cls.proc;
  w->title = p.title;
  w->style = p.style;
  w->ex_style = p.ex_style;
  w->id = child ? p.id : 0;
  w->pid = pid;
  w->instance = p.instance;
  w->background = cls.background;
  w->no_activate = p.no_activate;
  // The device's classes (controls, the shell's bars) draw in the screen's pixels themselves.
  w->scale = cls.pid != 0 ? p.scale : 1;
  w->extra.assign(static_cast<size_t>(std::max(cls.window_extra, 0)), 0);
  if (child)
    w->parent = parent->hwnd();
  else if (parent)
    w->owner = TopLevelOf(parent->hwnd());
  w->rect = InitialRect(p, child ? parent : nullptr);
  return w;
}

RECT WindowManager::InitialRect(const CreateParams& p, Window* parent) const {
  int x = p.x == CW_USEDEFAULT ? 0 : p.x;
  int y = p.y == CW_USEDEFAULT ? DeviceMetric(gdi_, SM_CYCAPTION) : p.y;
  int width = p.width == CW_USEDEFAULT ? gdi_.width() : p.width;
  int height = p.height == CW_USEDEFAULT ? gdi_.height() - y : p.height;
  if (parent) {
    POINT origin = ClientOrigin(parent->hwnd());
    x += origin.x;
    y += origin.y;
  }
  return RECT{x, y, x + width, y + height};
}

HWND WindowManager::Adopt(std::unique_ptr<Window> owned, Window* parent) {
  bool child = owned->is_child();
  bool topmost = owned->topmost();
  HWND hwnd = kernel::FromValue<HWND>(kernel_.handles().Add(std::move(owned)));
  if (child)
    parent->children.push_back(hwnd);
  else
    InsertTopLevel(hwnd, topmost);
  return hwnd;
}

// The CREATESTRUCT tells the window's place on the screen, a child's too.
LRESULT WindowManager::SendCreate(HWND window, const CreateParams& p) {
  const RECT& r = Get(window)->rect;
  CREATESTRUCTW create{
      p.param, p.instance, nullptr,       p.parent,        r.bottom - r.top,     r.right - r.left,
      r.top,   r.left,     (LONG)p.style, p.title.c_str(), p.class_name.c_str(), p.ex_style};
  return CallProc(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create));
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

void WindowManager::ShowNewWindow(HWND window, bool child) {
  Window* w = Get(window);
  if (!w || !w->visible()) return;
  CallProc(window, WM_SHOWWINDOW, TRUE, 0);
  w = Get(window);
  if (!w) return;
  Invalidate(window, true);
  if (!child && !w->no_activate) Activate(window);
}

// --- Destruction --------------------------------------------------------------------------

kernel::Result<bool> WindowManager::Destroy(HWND window) {
  Window* w = Get(window);
  if (!w) return kernel::Failed(ERROR_INVALID_WINDOW_HANDLE);
  if (!w->destroying) DestroyTree(*w, true);
  return true;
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
  Unlink(*self, send_messages);
  if (was_visible) InvalidateScreenRect(area);
}

void WindowManager::Unlink(Window& w, bool send_messages) {
  HWND hwnd = w.hwnd();
  std::erase_if(timers_, [&](const Timer& t) { return t.window == hwnd; });
  if (Window* parent = Get(w.parent)) std::erase(parent->children, hwnd);
  RemoveFromZOrder(hwnd);
  if (focus_ == hwnd) focus_ = nullptr;
  bool was_active = active_ == hwnd;
  gdi::DetachWindowDcs(gdi_, hwnd);
  ClearNeedsPaint(w);
  kernel_.handles().Remove(kernel::ToValue(hwnd));
  if (was_active) {
    SetForeground(nullptr);
    if (send_messages) ActivateNext(hwnd);
  }
}

void WindowManager::DestroyWindowsOf(DWORD pid) {
  for (HWND hwnd : WindowsOf(pid)) {
    Window* w = Get(hwnd);
    if (w && !w->destroying) DestroyTree(*w, false);
  }
  std::erase_if(timers_, [&](const Timer& t) { return t.pid == pid; });
  queues_.erase(pid);
  to_paint_.erase(pid);
  if (!Get(active_) && !kernel_.shutting_down()) {
    SetForeground(nullptr);
    ActivateNext(nullptr);
  }
}

}  // namespace wm
