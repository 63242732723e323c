// Window classes, windows and their queries, activation.
#include "wm/api_common.h"
#include "gdi/gdi.h"
#include "gdi/api_common.h"
#include "kernel/text.h"
#include "wm/scroll_bar.h"

using namespace wm;

ATOM RegisterClassW(const WNDCLASSW* wc) {
  return kernel::Guarded<ATOM>(0, [&]() -> ATOM {
    if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !wc->lpfnWndProc)
      kernel::Refuse(ERROR_INVALID_PARAMETER);
    WindowClass cls;
    cls.name = wc->lpszClassName;
    cls.proc = wc->lpfnWndProc;
    cls.background = wc->hbrBackground;
    cls.window_extra = wc->cbWndExtra;
    ATOM atom = Wm().RegisterClass(cls, Kernel().CurrentPid());
    if (!atom) kernel::Refuse(ERROR_CLASS_ALREADY_EXISTS);
    return atom;
  });
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    if (!className || IS_INTRESOURCE(className)) return FALSE;
    return Wm().UnregisterClass(className, Kernel().CurrentPid());
  });
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
  return kernel::Guarded<HWND>(nullptr, [&]() -> kernel::Result<HWND> {
    if (!className || IS_INTRESOURCE(className)) kernel::Refuse(ERROR_CANNOT_FIND_WND_CLASS);
    CreateParams p;
    p.ex_style = exStyle;
    p.class_name = className;
    p.title = windowName && !IS_INTRESOURCE(windowName) ? windowName : u"";
    p.style = style;
    // A scaled program places its windows in logical coordinates; CW_USEDEFAULT stays itself.
    p.scale = gdi::CallerScale();
    auto device = [&](int v) { return v == CW_USEDEFAULT ? v : gdi::ToDevice(v, p.scale); };
    p.x = device(x);
    p.y = device(y);
    p.width = device(width);
    p.height = device(height);
    p.parent = parent;
    p.id = (style & WS_CHILD) ? static_cast<int>(reinterpret_cast<uintptr_t>(menu)) : 0;
    p.instance = instance;
    p.param = param;
    return Wm().TryCreate(p, Kernel().CurrentPid());
  });
}

BOOL DestroyWindow(HWND window) {
  return kernel::Guarded<BOOL>(FALSE, [&] { return Wm().Destroy(window); });
}

BOOL IsWindow(HWND window) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL { return Wm().Get(window) != nullptr; });
}

BOOL IsWindowVisible(HWND window) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    for (Window* w = Wm().Get(window); w; w = Wm().Get(w->parent)) {
      if (!w->visible()) return FALSE;
      if (!w->is_child()) return TRUE;
    }
    return FALSE;
  });
}

BOOL IsIconic(HWND window) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    Window* w = Wm().Get(window);
    return w && w->minimized;
  });
}

BOOL ShowWindow(HWND window, int command) {
  return kernel::Guarded<BOOL>(FALSE, [&] { return Wm().Show(window, command); });
}

BOOL UpdateWindow(HWND window) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    Window* w = &RequireWindow(window);
    if (w->needs_paint) {
      uint32_t validations = w->validations;
      Wm().Send(window, WM_PAINT, 0, 0);
      Wm().Painted(window, validations);
      Wm().PaintScrollBar(window);
    }
    return TRUE;
  });
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  return kernel::Guarded<BOOL>(FALSE, [&] {
    RECT logical{x, y, x + width, y + height};
    return Wm().Move(window, gdi::ToDevice(logical, gdi::CallerScale()), repaint);
  });
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    Window* w = &RequireWindow(window);
    int scale = gdi::CallerScale();
    x = gdi::ToDevice(x, scale);
    y = gdi::ToDevice(y, scale);
    cx = gdi::ToDevice(cx, scale);
    cy = gdi::ToDevice(cy, scale);
    if (!(flags & (SWP_NOMOVE | SWP_NOSIZE)) || !(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) {
      RECT r = w->rect;
      if (w->is_child()) {
        POINT o = Wm().ClientOrigin(w->parent);
        r = RECT{r.left - o.x, r.top - o.y, r.right - o.x, r.bottom - o.y};
      }
      int nx = (flags & SWP_NOMOVE) ? r.left : x, ny = (flags & SWP_NOMOVE) ? r.top : y;
      int ncx = (flags & SWP_NOSIZE) ? r.right - r.left : cx;
      int ncy = (flags & SWP_NOSIZE) ? r.bottom - r.top : cy;
      Wm().Move(window, RECT{nx, ny, nx + ncx, ny + ncy}, TRUE);
    }
    if (!(flags & SWP_NOZORDER) && !w->is_child()) {
      if (insertAfter == HWND_TOPMOST)
        Wm().SetTopmost(window, true);
      else if (insertAfter == HWND_NOTOPMOST)
        Wm().SetTopmost(window, false);
      else if (insertAfter == HWND_BOTTOM)
        Wm().SetBottom(window);
      else if (insertAfter == HWND_TOP)
        Wm().BringToTop(window);
    }
    if (flags & SWP_SHOWWINDOW) Wm().Show(window, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW) Wm().Show(window, SW_HIDE);
    return TRUE;
  });
}

BOOL GetClientRect(HWND window, LPRECT rect) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    RequireWindow(window);
    if (!rect) return FALSE;
    *rect = gdi::ToLogical(Wm().ClientRect(window), gdi::CallerScale());
    return TRUE;
  });
}

BOOL GetWindowRect(HWND window, LPRECT rect) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    Window* w = &RequireWindow(window);
    if (!rect) return FALSE;
    *rect = gdi::ToLogical(w->rect, gdi::CallerScale());
    return TRUE;
  });
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    RequireWindow(window);
    if (!point) return FALSE;
    int scale = gdi::CallerScale();
    POINT o = Wm().ClientOrigin(window), p = gdi::ToDevice(*point, scale);
    *point = gdi::ToLogical(POINT{p.x + o.x, p.y + o.y}, scale);
    return TRUE;
  });
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    RequireWindow(window);
    if (!point) return FALSE;
    int scale = gdi::CallerScale();
    POINT o = Wm().ClientOrigin(window), p = gdi::ToDevice(*point, scale);
    *point = gdi::ToLogical(POINT{p.x - o.x, p.y - o.y}, scale);
    return TRUE;
  });
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
  return kernel::Guarded<HWND>(nullptr, [&]() -> HWND {
    for (HWND hwnd : Wm().TopLevelWindows()) {
      Window* w = Wm().Get(hwnd);
      if (!w) continue;
      if (className && !IS_INTRESOURCE(className) &&
          !kernel::EqualsNoCase(w->class_name, className))
        continue;
      if (windowName && w->title != windowName) continue;
      return hwnd;
    }
    kernel::Refuse(ERROR_FILE_NOT_FOUND);
  });
}

BOOL EnumWindows(WNDENUMPROC enumProc, LPARAM param) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    if (!enumProc) return FALSE;
    // The callback is the caller's code, and runs at the caller's scale.
    int callers_scale = kernel::ThisThreadsCodeScale().caller;
    // A snapshot: the callback may create or destroy windows.
    for (HWND hwnd : Wm().TopLevelWindows()) {
      if (!Wm().Get(hwnd)) continue;
      kernel::CodeScaleScope callers_code(callers_scale);
      if (!enumProc(hwnd, param)) break;
    }
    return TRUE;
  });
}

HWND GetWindow(HWND window, UINT command) {
  return kernel::Guarded<HWND>(nullptr, [&]() -> HWND {
    Window* w = &RequireWindow(window);
    std::vector<HWND> siblings;
    if (w->is_child()) {
      if (Window* p = Wm().Get(w->parent)) siblings = p->children;
    } else {
      siblings = Wm().TopLevelWindows();
    }
    auto it = std::find(siblings.begin(), siblings.end(), window);
    switch (command) {
      case GW_HWNDFIRST: return siblings.empty() ? nullptr : siblings.front();
      case GW_HWNDLAST: return siblings.empty() ? nullptr : siblings.back();
      case GW_HWNDNEXT:
        return (it != siblings.end() && it + 1 != siblings.end()) ? *(it + 1) : nullptr;
      case GW_HWNDPREV:
        return (it != siblings.end() && it != siblings.begin()) ? *(it - 1) : nullptr;
      case GW_OWNER: return w->owner;
      case GW_CHILD: return w->children.empty() ? nullptr : w->children.front();
      default: return nullptr;
    }
  });
}

HWND GetParent(HWND window) {
  return kernel::Guarded<HWND>(nullptr, [&]() -> HWND {
    Window* w = &RequireWindow(window);
    return w->is_child() ? w->parent : w->owner;
  });
}

int GetWindowTextW(HWND window, LPWSTR text, int maxCount) {
  return kernel::Guarded<int>(0, [&]() -> int {
    Window* w = Wm().Get(window);
    if (!w) {
      if (text && maxCount > 0) text[0] = 0;
      kernel::Refuse(ERROR_INVALID_WINDOW_HANDLE);
    }
    return CopyOut(w->title, text, maxCount);
  });
}

int GetWindowTextLengthW(HWND window) {
  return kernel::Guarded<int>(
      0, [&]() -> int { return static_cast<int>(RequireWindow(window).title.size()); });
}

BOOL SetWindowTextW(HWND window, LPCWSTR text) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    Window* w = &RequireWindow(window);
    w->title = text ? text : u"";
    Wm().Invalidate(window, true);
    Wm().text_changed_hooks().Run();
    Wm().Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    return TRUE;
  });
}

int GetClassNameW(HWND window, LPWSTR className, int maxCount) {
  return kernel::Guarded<int>(
      0, [&]() -> int { return CopyOut(RequireWindow(window).class_name, className, maxCount); });
}

DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId) {
  return kernel::Guarded<DWORD>(0, [&]() -> DWORD {
    Window* w = &RequireWindow(window);
    if (processId) *processId = w->pid;
    return w->pid;  // one thread per process: its id is the process's
  });
}

namespace {

// The values the negative indexes name; any other negative index fails with ERROR_INVALID_INDEX.
LONG_PTR GetSystemLong(const Window& w, int index) {
  switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w.proc);
    case GWL_ID: return w.id;
    case GWL_STYLE: return static_cast<LONG>(w.style);
    case GWL_EXSTYLE: return static_cast<LONG>(w.ex_style);
    case GWL_USERDATA: return w.user_data;
    default: kernel::Refuse(ERROR_INVALID_INDEX);
  }
}

LONG_PTR SetSystemLong(Window& w, int index, LONG_PTR value) {
  LONG_PTR old = GetSystemLong(w, index);
  switch (index) {
    case GWL_WNDPROC: w.proc = reinterpret_cast<WNDPROC>(value); break;
    case GWL_ID: w.id = static_cast<int>(value); break;
    case GWL_STYLE: w.style = static_cast<DWORD>(value); break;
    case GWL_EXSTYLE: w.ex_style = static_cast<DWORD>(value); break;
    case GWL_USERDATA: w.user_data = value; break;
    default: break;
  }
  return old;
}

// A non-negative index is a byte offset into the window's extra bytes: a LONG from
// GetWindowLongW, a LONG_PTR from GetWindowLongPtrW. A value that does not lie wholly inside the
// class's cbWndExtra bytes fails with ERROR_INVALID_INDEX, as on the device.
template <class T>
T GetExtraLong(const Window& w, int index) {
  T value{};
  if (!w.ReadExtra(static_cast<size_t>(index), &value)) kernel::Refuse(ERROR_INVALID_INDEX);
  return value;
}

template <class T>
T SetExtraLong(Window& w, int index, T value) {
  T old = GetExtraLong<T>(w, index);
  w.WriteExtra(static_cast<size_t>(index), value);
  return old;
}

}  // namespace

LONG_PTR GetWindowLongPtrW(HWND window, int index) {
  return kernel::Guarded<LONG_PTR>(0, [&]() -> LONG_PTR {
    const Window& w = RequireWindow(window);
    return index < 0 ? GetSystemLong(w, index) : GetExtraLong<LONG_PTR>(w, index);
  });
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
  return kernel::Guarded<LONG_PTR>(0, [&]() -> LONG_PTR {
    Window& w = RequireWindow(window);
    return index < 0 ? SetSystemLong(w, index, value) : SetExtraLong<LONG_PTR>(w, index, value);
  });
}

LONG GetWindowLongW(HWND window, int index) {
  return kernel::Guarded<LONG>(0, [&]() -> LONG {
    const Window& w = RequireWindow(window);
    return index < 0 ? static_cast<LONG>(GetSystemLong(w, index)) : GetExtraLong<LONG>(w, index);
  });
}

LONG SetWindowLongW(HWND window, int index, LONG value) {
  return kernel::Guarded<LONG>(0, [&]() -> LONG {
    Window& w = RequireWindow(window);
    return index < 0 ? static_cast<LONG>(SetSystemLong(w, index, value))
                     : SetExtraLong<LONG>(w, index, value);
  });
}

BOOL SetForegroundWindow(HWND window) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    // The lowest bit set asks for the window together with the windows it owns.
    bool with_owned = (reinterpret_cast<uintptr_t>(window) & 1) != 0;
    HWND plain = reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(window) & ~uintptr_t{1});
    RequireWindow(plain);
    return with_owned ? Wm().ActivateGroup(plain) : Wm().Activate(plain);
  });
}

HWND GetForegroundWindow(void) {
  return kernel::Guarded<HWND>(nullptr, [] { return Wm().foreground(); });
}

HWND SetActiveWindow(HWND window) {
  return kernel::Guarded<HWND>(nullptr, [&]() -> HWND {
    HWND old = Wm().active();
    RequireWindow(window);
    Wm().Activate(window);
    return old;
  });
}

HWND GetActiveWindow(void) {
  return kernel::Guarded<HWND>(nullptr, [] { return Wm().active(); });
}

HWND SetFocus(HWND window) {
  return kernel::Guarded<HWND>(nullptr, [&]() -> HWND { return Wm().SetFocus(window); });
}

HWND GetFocus(void) {
  return kernel::Guarded<HWND>(nullptr, [] { return Wm().focus(); });
}

BOOL EnableWindow(HWND window, BOOL enable) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    Window* w = &RequireWindow(window);
    bool was_disabled = !w->enabled;
    w->enabled = enable != FALSE;
    if (enable)
      w->style &= ~WS_DISABLED;
    else
      w->style |= WS_DISABLED;
    return was_disabled;
  });
}
