#include "input/hold_ring.h"

#include <cmath>
#include <numbers>

#include "gdi/dc.h"
#include "wm/wm.h"

namespace input {

namespace {
// The ring's radius and a dot's size follow the screen's icon size (doubled on VGA).
int Radius() {
  return GetSystemMetrics(SM_CXSMICON) * 3 / 4;
}
int DotSize() {
  return std::max(2, GetSystemMetrics(SM_CXSMICON) / 5);
}
}  // namespace

POINT HoldRingDot(POINT centre, int index) {
  double angle = 2 * std::numbers::pi * index / kHoldRingDots;
  int r = Radius();
  return POINT{centre.x + static_cast<LONG>(std::lround(r * std::sin(angle))),
               centre.y - static_cast<LONG>(std::lround(r * std::cos(angle)))};
}

RECT HoldRingBounds(POINT centre) {
  int reach = Radius() + DotSize();
  return RECT{centre.x - reach, centre.y - reach, centre.x + reach + 1, centre.y + reach + 1};
}

void ShowHoldRing(wm::WindowManager& wm, POINT centre) {
  HDC dc = gdi::MakeScreenDc(wm.gdi());
  HBRUSH brush = CreateSolidBrush(kHoldRingColour);
  int size = DotSize();
  for (int i = 0; i < kHoldRingDots; ++i) {
    POINT dot = HoldRingDot(centre, i);
    RECT r{dot.x - size / 2, dot.y - size / 2, dot.x - size / 2 + size, dot.y - size / 2 + size};
    FillRect(dc, &r, brush);
  }
  DeleteObject(brush);
  ReleaseDC(nullptr, dc);
  wm.InvalidateScreenRect(HoldRingBounds(centre));
}

}  // namespace input
