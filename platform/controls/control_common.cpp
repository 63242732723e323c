/*
 * Helpers every control shares: whether it is disabled, WM_COMMAND notifications, colours asked of
 * the parent, fonts and one-pixel frames. DefControlProc, the fallback of each control procedure,
 * handles erasing, the font, the focus and the text. Notifications and colour requests go through
 * the window manager's Send to the parent, and only for child windows: a top-level control gets
 * the white brush and sends no notification.
 */
#include "controls/control_common.h"

namespace controls {

bool IsDisabled(const wm::Window& w) {
  // Either the window manager's enabled flag or the WS_DISABLED style bit makes a control
  // disabled.
  return !w.enabled || (w.style & WS_DISABLED);
}

void NotifyParent(HWND control, WORD code) {
  wm::Window* w = Wm().Get(control);
  if (!w || !w->is_child()) return;
  // MAKEWPARAM puts the id in the low word and the code in the high word; the id is cut to 16
  // bits.
  Wm().Send(w->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(w->id), code),
            reinterpret_cast<LPARAM>(control));
}

HBRUSH ControlColours(HWND control, HDC dc, UINT message) {
  // The defaults are set before the parent is asked, so its WM_CTLCOLOR handler can override them
  // on the same DC.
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
  // Top, bottom, left and right strips, each one pixel wide and inside `r`; the corners are filled
  // twice.
  RECT edges[] = {{r.left, r.top, r.right, r.top + 1},
                  {r.left, r.bottom - 1, r.right, r.bottom},
                  {r.left, r.top, r.left + 1, r.bottom},
                  {r.right - 1, r.top, r.right, r.bottom}};
  for (const RECT& edge : edges) FillRect(dc, &edge, brush);
}

namespace {
LRESULT OnFontMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  wm::Window* w = Wm().Get(window);
  // A handle the window manager does not know goes to DefWindowProcW.
  if (!w) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_GETFONT) return reinterpret_cast<LRESULT>(w->font);
  // Only the handle is stored; a nonzero lParam also repaints the control.
  w->font = reinterpret_cast<HFONT>(wParam);
  if (lParam) Wm().Invalidate(window, true);
  return 0;
}
}  // namespace

LRESULT DefControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                       CommonHandling handling) {
  switch (message) {
    // A control's paint fills all of it: there is no background to erase first.
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
    case WM_GETFONT: return OnFontMessage(window, message, wParam, lParam);
    case WM_SETFOCUS:
      if (handling.remembers_focus) RememberFocus(window);
      // Without shows_focus the message still reaches DefWindowProcW, after the focus is
      // remembered.
      if (!handling.shows_focus) break;
      Wm().Invalidate(window, true);
      return 0;
    case WM_KILLFOCUS:
      if (!handling.shows_focus) break;
      Wm().Invalidate(window, true);
      return 0;
    case WM_SETTEXT:
      if (!handling.shows_text) break;
      DefWindowProcW(window, message, wParam, lParam);
      Wm().Invalidate(window, true);
      return TRUE;
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace controls
