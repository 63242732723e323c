// The shell's feedback for a tap-and-hold: a ring of small dots drawn on the screen around
// the point where the stylus is held, over whatever window is there. The windows under it are
// asked to paint again at once, so the ring is gone as soon as they have (before the menu the
// hold opens shows, or with it).
// Unlike the device, whose ring grows dot by dot while the stylus stays down, the whole ring
// shows at once when the hold is recognised.
#pragma once
#include <windows.h>

namespace wm {
class WindowManager;
}

namespace input {

inline constexpr COLORREF kHoldRingColour = RGB(0xD0, 0x10, 0x10);
inline constexpr int kHoldRingDots = 12;

// The centre of each dot of the ring around a screen point, and the rectangle the ring covers.
POINT HoldRingDot(POINT centre, int index);
RECT HoldRingBounds(POINT centre);

// Draws the ring around a screen point and asks the windows under it to paint again.
void ShowHoldRing(wm::WindowManager& wm, POINT centre);

}  // namespace input
