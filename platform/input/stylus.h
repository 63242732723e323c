// The stylus, one tap at a time: where and when it went down, whether it was held, which window
// got it, and which tap it is. A tap is in progress from the moment the stylus goes down until
// the device has settled after it: the stand-in delivers a tap's down and up together, so the
// programs hear of the whole tap while the device settles, and a question asked after that
// belongs to no tap.
#pragma once
#include <cstdint>
#include <optional>

#include <windows.h>

namespace wm {
class WindowManager;
}

namespace input {

struct StylusTap {
  uint32_t sequence = 0;   // 1 for the first tap since the device booted
  POINT down{};            // screen coordinates
  uint64_t down_time = 0;  // device time, ms
  bool held = false;
  // The window that got the tap: for a tray or notification icon, the window that receives
  // its callback; the popup menu or message box that took it; null when nothing did.
  HWND window = nullptr;
  bool hold_recognised = false;  // a program has been told of the hold already
};

class StylusState {
 public:
  // The stylus goes down: a new tap is in progress (the one before is over).
  const StylusTap& Begin(POINT down, uint64_t time, bool held, HWND window);
  // The device has settled: the tap in progress is over.
  void Settled() { in_progress_ = false; }
  // The tap in progress, or null.
  const StylusTap* in_progress() const { return in_progress_ ? &*last_ : nullptr; }
  // The latest tap, in progress or over, or null before the first.
  const StylusTap* last() const { return last_ ? &*last_ : nullptr; }

  // The answer to a program's gesture question from `client`: GN_CONTEXTMENU, once, for a held
  // tap in progress that `client` or another window of its top-level window got; 0, a plain
  // tap, for anything else (no tap in progress, another window's tap, a hold already told).
  DWORD Recognize(HWND client, const wm::WindowManager& wm);

 private:
  std::optional<StylusTap> last_;
  bool in_progress_ = false;
};

}  // namespace input
