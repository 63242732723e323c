// A fresh device with helpers to read its screen and to make plain windows on it.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "gdi/gdi.h"
#include "support/device_fixture.h"
#include <windows.h>

inline constexpr COLORREF kWhite = RGB(255, 255, 255);

inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const RECT& r, std::ostream* out) {
  *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

class GdiTest : public DeviceTest {
 protected:
  gdi::Gdi& gdi() { return device().gdi(); }

  // The screen pixel at (x, y) as a colour value (0x00BBGGRR), like GetPixel.
  COLORREF Screen(int x, int y) { return gdi::ToColour(gdi().screen().row(y)[x]); }

  void PaintScreen(COLORREF colour) {
    HDC dc = GetDC(nullptr);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, gdi().width(), gdi().height()};
    FillRect(dc, &all, brush);
    ReleaseDC(nullptr, dc);
    DeleteObject(brush);
  }

  // A top-level window of the driver's own at a screen rectangle.
  HWND MakeWindow(RECT r, HBRUSH background = nullptr, DWORD style = WS_VISIBLE | WS_POPUP) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hbrBackground = background;
    wc.lpszClassName = background ? u"GdiTestErased" : u"GdiTestPlain";
    RegisterClassW(&wc);  // fails harmlessly when already known
    return CreateWindowExW(0, wc.lpszClassName, u"test", style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
  }

  // The smallest rectangle holding every screen pixel in `area` that is not `background`;
  // empty when there is none.
  RECT InkBounds(RECT area, COLORREF background) {
    RECT ink{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        if (Screen(x, y) != background) {
          ink.left = std::min<LONG>(ink.left, x);
          ink.top = std::min<LONG>(ink.top, y);
          ink.right = std::max<LONG>(ink.right, x + 1);
          ink.bottom = std::max<LONG>(ink.bottom, y + 1);
        }
    if (ink.right <= ink.left) ink = RECT{0, 0, 0, 0};
    return ink;
  }
};
