#include "wm/logical_messages.h"

#include "gdi/scale.h"

namespace wm {

namespace {

// A position packed as two signed 16-bit halves.
LPARAM LogicalPosition(LPARAM lParam, int scale) {
  POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  p = gdi::ToLogical(p, scale);
  return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

// A size packed as two unsigned 16-bit halves.
LPARAM LogicalSize(LPARAM lParam, int scale) {
  return MAKELPARAM(LOWORD(lParam) / scale, HIWORD(lParam) / scale);
}

bool IsMouseMessage(UINT message) {
  return message >= WM_MOUSEMOVE && message <= WM_LBUTTONDBLCLK;
}

}  // namespace

LPARAM LogicalLParam(UINT message, LPARAM lParam, int scale) {
  if (scale == 1) return lParam;
  if (IsMouseMessage(message) || message == WM_MOVE) return LogicalPosition(lParam, scale);
  if (message == WM_SIZE) return LogicalSize(lParam, scale);
  return lParam;
}

LRESULT CallWithLogicalCoordinates(WNDPROC proc, HWND window, UINT message, WPARAM wParam,
                                   LPARAM lParam, int scale) {
  if (scale == 1) return proc(window, message, wParam, lParam);
  if (message == WM_CREATE && lParam) {
    // The program may keep the structure's pointers, never the structure: a copy will do.
    CREATESTRUCTW create = *reinterpret_cast<const CREATESTRUCTW*>(lParam);
    RECT r =
        gdi::ToLogical(RECT{create.x, create.y, create.x + create.cx, create.y + create.cy}, scale);
    create.x = r.left;
    create.y = r.top;
    create.cx = r.right - r.left;
    create.cy = r.bottom - r.top;
    return proc(window, message, wParam, reinterpret_cast<LPARAM>(&create));
  }
  return proc(window, message, wParam, LogicalLParam(message, lParam, scale));
}

}  // namespace wm
