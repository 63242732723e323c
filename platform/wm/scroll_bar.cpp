// The vertical scroll bar a WS_VSCROLL window shows at its right edge: drawn by the window
// manager after the window paints and whenever its position changes with a redraw asked for.
#include "wm/scroll_bar.h"

#include <algorithm>

#include "device/device.h"
#include "gdi/dc.h"
#include "gdi/gdi.h"
#include "gdi/objects.h"
#include "kernel/kernel.h"
#include "wm/wm.h"

namespace wm {

namespace {

void Fill(HDC dc, RECT rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

// The thumb's place in the track: the position's share of the range.
RECT ThumbRect(const SCROLLINFO& s, const RECT& track) {
  int length = track.bottom - track.top;
  int thumb = std::max(8, length / 5);
  int span = std::max(1, s.nMax - s.nMin);
  int pos = std::clamp(s.nPos - s.nMin, 0, span);
  int top = track.top + static_cast<int>(static_cast<int64_t>(length - thumb) * pos / span);
  return RECT{track.left, top, track.right, top + thumb};
}

}  // namespace

void PaintScrollBar(device::Device& device, HWND window) {
  WindowManager& wm = device.wm();
  Window* w = wm.Get(window);
  if (!w || !(w->style & WS_VSCROLL) || !w->visible() || w->minimized) return;
  int width = GetSystemMetrics(SM_CXVSCROLL);
  RECT strip{w->rect.right - width, w->rect.top, w->rect.right, w->rect.bottom};
  Region region = wm.ScreenRegion(window, strip);
  if (region.empty()) return;
  HDC dc = gdi::MakeScreenDc();
  if (auto* context = device.kernel().handles().Get<gdi::DeviceContext>(kernel::ToValue(dc)))
    context->clip = region.rects();
  Fill(dc, strip, RGB(0xE8, 0xE8, 0xE8));
  RECT arrow_up{strip.left, strip.top, strip.right, strip.top + width};
  RECT arrow_down{strip.left, strip.bottom - width, strip.right, strip.bottom};
  Fill(dc, arrow_up, RGB(0xC0, 0xC0, 0xC0));
  Fill(dc, arrow_down, RGB(0xC0, 0xC0, 0xC0));
  RECT track{strip.left + 1, arrow_up.bottom, strip.right - 1, arrow_down.top};
  if (track.bottom > track.top) Fill(dc, ThumbRect(w->vscroll, track), RGB(0x30, 0x58, 0xA0));
  ReleaseDC(nullptr, dc);
}

}  // namespace wm
