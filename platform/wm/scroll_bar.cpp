#include "wm/scroll_bar.h"

#include <algorithm>

#include "gdi/dc.h"
#include "gdi/gdi.h"
#include "gdi/objects.h"
#include "kernel/kernel.h"
#include "wm/metrics.h"
#include "wm/wm.h"

namespace wm {

namespace {

constexpr COLORREF kStripColour = RGB(0xE8, 0xE8, 0xE8);
constexpr COLORREF kArrowBoxColour = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kArrowColour = RGB(0x00, 0x00, 0x00);
constexpr COLORREF kThumbColour = RGB(0x30, 0x58, 0xA0);
constexpr int kMinThumb = 8;

void Fill(HDC dc, RECT rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

bool ShowsBar(const Window& w) {
  return (w.style & WS_VSCROLL) && w.visible() && !w.minimized;
}

// The highest position the bar takes: with a page, the last page ends at the range's end.
int MaxPosition(const SCROLLINFO& s) {
  int page = s.nPage > 0 ? static_cast<int>(s.nPage) - 1 : 0;
  return std::max(s.nMin, s.nMax - page);
}

int ThumbLength(const SCROLLINFO& s, int length) {
  int thumb = length / 5;
  if (s.nPage > 0) {
    int64_t range = std::max<int64_t>(1, int64_t{s.nMax} - s.nMin + 1);
    thumb = static_cast<int>(std::min<int64_t>(length, length * int64_t{s.nPage} / range));
  }
  return std::min(length, std::max(kMinThumb, thumb));
}

// The thumb's place in the track: the position's share of the positions the bar takes.
RECT ThumbRect(const SCROLLINFO& s, const RECT& track) {
  int length = track.bottom - track.top;
  if (length <= 0) return RECT{track.left, track.top, track.right, track.top};
  int thumb = ThumbLength(s, length);
  int span = std::max(1, MaxPosition(s) - s.nMin);
  int pos = std::clamp(s.nPos - s.nMin, 0, span);
  int top = track.top + static_cast<int>(static_cast<int64_t>(length - thumb) * pos / span);
  return RECT{track.left, top, track.right, top + thumb};
}

// The position whose thumb is centred on screen row y.
int PositionAt(const SCROLLINFO& s, const RECT& track, int y) {
  int length = track.bottom - track.top;
  int thumb = ThumbLength(s, length);
  int travel = length - thumb;
  int span = MaxPosition(s) - s.nMin;
  if (travel <= 0 || span <= 0) return s.nMin;
  int offset = std::clamp(y - track.top - thumb / 2, 0, travel);
  return s.nMin + static_cast<int>((static_cast<int64_t>(offset) * span + travel / 2) / travel);
}

// A small triangle in an arrow box, pointing up or down.
void PaintArrow(HDC dc, const RECT& box, bool up) {
  int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  int half = std::max(1, (box.right - box.left) / 4);
  for (int row = 0; row <= half / 2 + 1; ++row) {
    int y = up ? cy - half / 2 + row : cy + half / 2 - row;
    int reach = std::min(half, row);
    Fill(dc, RECT{cx - reach, y, cx + reach + 1, y + 1}, kArrowColour);
  }
}

}  // namespace

ScrollBarParts VerticalBarParts(const Window& w, int bar_width) {
  ScrollBarParts parts;
  parts.strip = RECT{w.rect.right - bar_width, w.rect.top, w.rect.right, w.rect.bottom};
  const RECT& strip = parts.strip;
  int arrow = std::min(bar_width, (strip.bottom - strip.top) / 2);
  parts.up = RECT{strip.left, strip.top, strip.right, strip.top + arrow};
  parts.down = RECT{strip.left, strip.bottom - arrow, strip.right, strip.bottom};
  parts.track = RECT{strip.left, parts.up.bottom, strip.right, parts.down.top};
  parts.thumb = ThumbRect(w.vscroll, parts.track);
  return parts;
}

void WindowManager::PaintScrollBar(HWND window) {
  Window* w = Get(window);
  if (!w || !ShowsBar(*w)) return;
  ScrollBarParts parts = VerticalBarParts(*w);
  Region region = ScreenRegion(window, parts.strip);
  if (region.empty()) return;
  HDC dc = gdi::MakeScreenDc(gdi_);
  if (auto* context = kernel_.handles().Get<gdi::DeviceContext>(kernel::ToValue(dc)))
    context->clip = region.rects();
  Fill(dc, parts.strip, kStripColour);
  Fill(dc, parts.up, kArrowBoxColour);
  Fill(dc, parts.down, kArrowBoxColour);
  PaintArrow(dc, parts.up, true);
  PaintArrow(dc, parts.down, false);
  if (parts.thumb.bottom > parts.thumb.top) {
    RECT thumb = parts.thumb;
    InflateRect(&thumb, -1, 0);
    Fill(dc, thumb, kThumbColour);
  }
  ReleaseDC(nullptr, dc);
}

std::vector<WPARAM> VerticalBarTap(const Window& w, POINT screen, int bar_width) {
  if (!ShowsBar(w)) return {};
  ScrollBarParts parts = VerticalBarParts(w, bar_width);
  if (!PtInRect(&parts.strip, screen)) return {};
  std::vector<WPARAM> codes;
  if (PtInRect(&parts.up, screen)) {
    codes.push_back(SB_LINEUP);
  } else if (PtInRect(&parts.down, screen)) {
    codes.push_back(SB_LINEDOWN);
  } else if (screen.y < parts.thumb.top) {
    codes.push_back(SB_PAGEUP);
  } else if (screen.y >= parts.thumb.bottom) {
    codes.push_back(SB_PAGEDOWN);
  } else {
    WORD pos = static_cast<WORD>(PositionAt(w.vscroll, parts.track, screen.y));
    codes.push_back(MAKEWPARAM(SB_THUMBTRACK, pos));
    codes.push_back(MAKEWPARAM(SB_THUMBPOSITION, pos));
  }
  codes.push_back(SB_ENDSCROLL);
  return codes;
}

ScrollBarParts WindowManager::VerticalBarParts(const Window& window) const {
  return wm::VerticalBarParts(window, DeviceMetric(gdi_, SM_CXVSCROLL));
}

std::vector<WPARAM> WindowManager::VerticalBarTap(const Window& window, POINT screen) const {
  return wm::VerticalBarTap(window, screen, DeviceMetric(gdi_, SM_CXVSCROLL));
}

}  // namespace wm
