#include "controls/control_common.h"

namespace controls {

bool IsDisabled(const wm::Window& w) {
  return !w.enabled || (w.style & WS_DISABLED);
}

void NotifyParent(HWND control, WORD code) {
  wm::Window* w = Wm().Get(control);
  if (!w || !w->is_child()) return;
  Wm().Send(w->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(w->id), code),
            reinterpret_cast<LPARAM>(control));
}

HBRUSH ControlColours(HWND control, HDC dc, UINT message) {
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  HBRUSH brush = nullptr;
  wm::Window* w = Wm().Get(control);
  if (w && w->is_child())
    brush = reinterpret_cast<HBRUSH>(Wm().Send(w->parent, message, reinterpret_cast<WPARAM>(dc),
                                               reinterpret_cast<LPARAM>(control)));
  return brush ? brush : reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

void SelectControlFont(HWND control, HDC dc) {
  wm::Window* w = Wm().Get(control);
  if (w && w->font) SelectObject(dc, w->font);
}

void DrawFrame(HDC dc, const RECT& r, HBRUSH brush) {
  RECT edges[] = {{r.left, r.top, r.right, r.top + 1},
                  {r.left, r.bottom - 1, r.right, r.bottom},
                  {r.left, r.top, r.left + 1, r.bottom},
                  {r.right - 1, r.top, r.right, r.bottom}};
  for (const RECT& edge : edges) FillRect(dc, &edge, brush);
}

bool HandleFont(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  wm::Window* w = Wm().Get(window);
  if (!w) return false;
  if (message == WM_SETFONT) {
    w->font = reinterpret_cast<HFONT>(wParam);
    if (lParam) Wm().Invalidate(window, true);
    *result = 0;
    return true;
  }
  if (message == WM_GETFONT) {
    *result = reinterpret_cast<LRESULT>(w->font);
    return true;
  }
  return false;
}

}  // namespace controls
