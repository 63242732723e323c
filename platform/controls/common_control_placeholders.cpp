// A stand-in for the list-view control until it is built: a window of that class that can be
// made (so that a dialog naming it can be made too) and draws a frame, but answers none of its
// messages.
#include "controls/control_common.h"

namespace controls {

namespace {
LRESULT PaintFrame(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (dc) {
    RECT client = Wm().ClientRect(window);
    FillRect(dc, &client, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawFrame(dc, client, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  EndPaint(window, &paint);
  return 0;
}

LRESULT PlaceholderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return PaintFrame(window);
    default: break;
  }
  LRESULT result;
  if (HandleFont(window, message, wParam, lParam, &result)) return result;
  return message < WM_USER ? DefWindowProcW(window, message, wParam, lParam) : 0;
}
}  // namespace

LRESULT ListViewPlaceholderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return PlaceholderProc(window, message, wParam, lParam);
}

}  // namespace controls
