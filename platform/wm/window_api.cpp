// Window classes and the windows made of them: making, destroying, showing, moving and
// placing them in the z-order.
#include "wm/api_common.h"
#include "gdi/api_common.h"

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
