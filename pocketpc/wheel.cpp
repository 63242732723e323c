#include "pocketpc/wheel.h"

#include <algorithm>
#include <cstdlib>

#include "hardware/hardware.h"
#include "shell/shell.h"
#include "wm/wm.h"

namespace pocketpc {

namespace {
// A fast spin of the wheel gives many notches in one event; more lines than this at once
// would only make a program repaint for nothing.
constexpr int kMaxLinesPerEvent = 20;
}  // namespace

HWND ScrollTargetAt(device::Device& device, POINT screen) {
  if (!device.hardware().display_on() || device.shell().open_popup()) return nullptr;
  wm::WindowManager& wm = device.wm();
  for (HWND h = wm.WindowFromPoint(screen); h;) {
    const wm::Window* window = wm.Get(h);
    if (!window || !window->enabled) return nullptr;
    if (window->style & WS_VSCROLL) return h;
    h = window->is_child() ? window->parent : nullptr;
  }
  return nullptr;
}

bool ScrollWheel(device::Device& device, POINT screen, int notches) {
  HWND target = ScrollTargetAt(device, screen);
  if (!target || notches == 0) return false;
  wm::WindowManager& wm = device.wm();
  WPARAM step = notches > 0 ? SB_LINEUP : SB_LINEDOWN;
  int lines = std::min(std::abs(notches), kMaxLinesPerEvent);
  for (int i = 0; i < lines; ++i) wm.Post(target, WM_VSCROLL, step, 0);
  wm.Post(target, WM_VSCROLL, SB_ENDSCROLL, 0);
  return true;
}

}  // namespace pocketpc
