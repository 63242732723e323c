// The vertical scroll bar a WS_VSCROLL window shows at its right edge, outside its client
// area: an arrow box at each end and a thumb in the track between them whose place is the
// position's share of the range (its length the page's share when a page is set). The bar is
// drawn (WindowManager::PaintScrollBar) after the window paints and when its position changes
// with a redraw asked for; a tap on it sends the window WM_VSCROLL as the device's bar does.
// Unlike the device: the stylus cannot drag the thumb (a tap is down and up at one point), so
// a tap on the thumb scrolls to the position under the stylus.
#pragma once
#include <vector>

#include <windows.h>

namespace wm {

struct Window;

// The parts of a window's vertical bar, in screen coordinates. The bar is `bar_width` pixels
// wide: the device's SM_CXVSCROLL (DeviceMetric).
struct ScrollBarParts {
  RECT strip{};  // the whole bar
  RECT up{};     // the arrow boxes
  RECT down{};
  RECT track{};  // between the arrows
  RECT thumb{};  // empty when the track has no room
};
ScrollBarParts VerticalBarParts(const Window& window, int bar_width);

// The WM_VSCROLL wParams, in order, that a tap at a screen point sends the window: the arrows
// a line, the track beside the thumb a page, the thumb the position under the stylus (thumb
// track, then thumb position), each followed by the end of the scroll. Empty when the window
// shows no vertical bar or the point is not on it.
std::vector<WPARAM> VerticalBarTap(const Window& window, POINT screen, int bar_width);

}  // namespace wm
