// Timers, scroll bars, system metrics and rectangles.
#include "wm/api_common.h"
#include "gdi/gdi.h"
#include "gdi/api_common.h"
#include "wm/metrics.h"

using namespace wm;

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC timerProc) {
  return kernel::Guarded<UINT_PTR>(
      0, [&] { return Wm().SetTimer(window, id, elapse, timerProc, Kernel().CurrentPid()); });
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  return kernel::Guarded<BOOL>(
      FALSE, [&]() -> BOOL { return Wm().KillTimer(window, id, Kernel().CurrentPid()); });
}

namespace {
// Null for a bar that is neither; a bad window fails the call.
SCROLLINFO* ScrollBarOf(HWND window, int bar) {
  Window& w = RequireWindow(window);
  if (bar != SB_VERT && bar != SB_HORZ) return nullptr;
  return bar == SB_VERT ? &w.vscroll : &w.hscroll;
}

int Clamp(const SCROLLINFO& s, int pos) {
  int max = s.nMax - (s.nPage > 0 ? static_cast<int>(s.nPage) - 1 : 0);
  if (pos > max) pos = max;
  if (pos < s.nMin) pos = s.nMin;
  return pos;
}
}  // namespace

int SetScrollPos(HWND window, int bar, int pos, BOOL redraw) {
  return kernel::Guarded<int>(0, [&]() -> int {
    SCROLLINFO* s = ScrollBarOf(window, bar);
    if (!s) return 0;
    int old = s->nPos;
    s->nPos = Clamp(*s, pos);
    if (redraw && bar == SB_VERT) Wm().PaintScrollBar(window);
    return old;
  });
}

int GetScrollPos(HWND window, int bar) {
  return kernel::Guarded<int>(0, [&]() -> int {
    SCROLLINFO* s = ScrollBarOf(window, bar);
    return s ? s->nPos : 0;
  });
}

int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw) {
  return kernel::Guarded<int>(0, [&]() -> int {
    SCROLLINFO* s = ScrollBarOf(window, bar);
    if (!s || !info) return 0;
    if (info->fMask & SIF_RANGE) {
      s->nMin = info->nMin;
      s->nMax = info->nMax;
    }
    if (info->fMask & SIF_PAGE) s->nPage = info->nPage;
    if (info->fMask & SIF_POS) s->nPos = info->nPos;
    s->nPos = Clamp(*s, s->nPos);
    if (redraw && bar == SB_VERT) Wm().PaintScrollBar(window);
    return s->nPos;
  });
}

BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    SCROLLINFO* s = ScrollBarOf(window, bar);
    if (!s || !info) return FALSE;
    UINT mask = info->fMask;
    if (mask & SIF_RANGE) {
      info->nMin = s->nMin;
      info->nMax = s->nMax;
    }
    if (mask & SIF_PAGE) info->nPage = s->nPage;
    if (mask & SIF_POS) info->nPos = s->nPos;
    if (mask & SIF_TRACKPOS) info->nTrackPos = s->nTrackPos;
    return TRUE;
  });
}

int GetSystemMetrics(int index) {
  return kernel::Guarded<int>(0, [&]() -> int {
    int value = DeviceMetric(Dev().gdi(), index);
    // A scaled program sees the 240 x 320 device: the screen and every element halved, a
    // border still one pixel.
    int scale = gdi::CallerScale();
    return value > 1 ? value / scale : value;
  });
}

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    if (!rect) return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
  });
}

BOOL PtInRect(const RECT* rect, POINT point) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
           point.y < rect->bottom;
  });
}

BOOL InflateRect(LPRECT rect, int dx, int dy) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    if (!rect) return FALSE;
    *rect = RECT{rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy};
    return TRUE;
  });
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    if (!rect) return FALSE;
    *rect = RECT{rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy};
    return TRUE;
  });
}

BOOL InvalidateRect(HWND window, const RECT*, BOOL erase) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    if (!window) {
      Wm().InvalidateScreenRect(RECT{0, 0, Dev().gdi().width(), Dev().gdi().height()});
      return TRUE;
    }
    RequireWindow(window);
    Wm().Invalidate(window, erase);
    return TRUE;
  });
}

BOOL ValidateRect(HWND window, const RECT*) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    RequireWindow(window);
    Wm().Validate(window);
    return TRUE;
  });
}
