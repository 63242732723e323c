// Device contexts: window and screen DCs, the paint cycle, memory DCs, and the DC's colours
// and background mode.
#include "gdi/dc.h"
#include "wm/wm.h"

using namespace gdi;

HDC GetDC(HWND window) {
  if (window && !Dev().wm().Get(window)) {
    SetError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return MakeWindowDc(window);
}

int ReleaseDC(HWND, HDC hdc) {
  DeviceContext* dc = Handles().Get<DeviceContext>(kernel::ToValue(hdc));
  // Memory DCs end with DeleteDC only.
  if (!dc || dc->kind == DeviceContext::Kind::Memory) return 0;
  Handles().Remove(dc->handle);
  return 1;
}

HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
  wm::WindowManager& wm = Dev().wm();
  wm::Window* w = wm.Get(window);
  if (!w) {
    SetError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (!paint) {
    SetError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  bool erase = w->needs_erase;
  HDC dc = MakeWindowDc(window);
  // The window counts as painted from here on; what the erase handler invalidates again
  // stays invalid.
  wm.Validate(window);
  // fErase tells the program that the background still needs erasing: nobody erased it.
  BOOL still_to_erase =
      erase && wm.Send(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
  *paint = PAINTSTRUCT{};
  paint->hdc = dc;
  paint->fErase = still_to_erase;
  paint->rcPaint = wm.ClientRect(window);
  return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (!paint) return TRUE;
  DeviceContext* dc = Handles().Get<DeviceContext>(kernel::ToValue(paint->hdc));
  if (dc && dc->kind == DeviceContext::Kind::Window) Handles().Remove(dc->handle);
  return TRUE;
}

HDC CreateCompatibleDC(HDC dc) {
  if (dc && !Checked<DeviceContext>(dc)) return nullptr;
  return MakeMemoryDc();
}

BOOL DeleteDC(HDC hdc) {
  DeviceContext* dc = Checked<DeviceContext>(hdc);
  if (!dc) return FALSE;
  Handles().Remove(dc->handle);
  return TRUE;
}

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
  DeviceContext* dc = Checked<DeviceContext>(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF previous = dc->text_colour;
  dc->text_colour = colour & 0xFFFFFF;
  return previous;
}

COLORREF GetTextColor(HDC hdc) {
  DeviceContext* dc = Checked<DeviceContext>(hdc);
  return dc ? dc->text_colour : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF colour) {
  DeviceContext* dc = Checked<DeviceContext>(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF previous = dc->bk_colour;
  dc->bk_colour = colour & 0xFFFFFF;
  return previous;
}

int SetBkMode(HDC hdc, int mode) {
  DeviceContext* dc = Checked<DeviceContext>(hdc);
  if (!dc) return 0;
  if (mode != TRANSPARENT && mode != OPAQUE) {
    SetError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  int previous = dc->bk_mode;
  dc->bk_mode = mode;
  return previous;
}
