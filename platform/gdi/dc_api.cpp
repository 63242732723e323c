// Device contexts: releasing window and screen DCs, memory DCs, and the DC's colours and
// background mode. The window manager makes the DCs of windows (GetDC, BeginPaint).
#include "gdi/api_common.h"

using namespace gdi;

// Ends only window and screen DCs and ignores the window argument: a stale handle or a memory DC
// returns 0 without refusing the call.
int ReleaseDC(HWND, HDC hdc) {
  return kernel::Guarded<int>(0, [&]() -> int {
    DeviceContext* dc = Handles().Get<DeviceContext>(kernel::ToValue(hdc));
    // Memory DCs end with DeleteDC only.
    if (!dc || dc->kind == DeviceContext::Kind::Memory) return 0;
    Handles().Remove(dc->handle);
    return 1;
  });
}

HDC CreateCompatibleDC(HDC dc) {
  return kernel::Guarded<HDC>(nullptr, [&]() -> HDC {
    // The source DC is only checked: a stale non-null handle fails the call, while null is
    // accepted, and the new DC does not depend on it.
    if (dc) RequireObject<DeviceContext>(dc);
    return MakeMemoryDc();
  });
}

BOOL DeleteDC(HDC hdc) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    DeviceContext* dc = &RequireObject<DeviceContext>(hdc);
    // A stale handle has already failed in RequireObject, so any kind of DC reaching here is
    // removed.
    Handles().Remove(dc->handle);
    return TRUE;
  });
}

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
  return kernel::Guarded<COLORREF>(CLR_INVALID, [&]() -> COLORREF {
    DeviceContext* dc = &RequireObject<DeviceContext>(hdc);
    COLORREF previous = dc->text_colour;
    // Only the RGB bits are kept, so 0x01FF0000 is stored as 0xFF0000; the previous value is
    // returned as it was stored.
    dc->text_colour = colour & 0xFFFFFF;
    return previous;
  });
}

COLORREF GetTextColor(HDC hdc) {
  return kernel::Guarded<COLORREF>(
      CLR_INVALID, [&]() -> COLORREF { return RequireObject<DeviceContext>(hdc).text_colour; });
}

COLORREF SetBkColor(HDC hdc, COLORREF colour) {
  return kernel::Guarded<COLORREF>(CLR_INVALID, [&]() -> COLORREF {
    DeviceContext* dc = &RequireObject<DeviceContext>(hdc);
    COLORREF previous = dc->bk_colour;
    dc->bk_colour = colour & 0xFFFFFF;
    return previous;
  });
}

int SetBkMode(HDC hdc, int mode) {
  return kernel::Guarded<int>(0, [&]() -> int {
    DeviceContext* dc = &RequireObject<DeviceContext>(hdc);
    // Any mode other than TRANSPARENT or OPAQUE fails the call and leaves the DC's mode as it was.
    if (mode != TRANSPARENT && mode != OPAQUE) kernel::Refuse(ERROR_INVALID_PARAMETER);
    int previous = dc->bk_mode;
    dc->bk_mode = mode;
    return previous;
  });
}
