// The mouse as the device's stylus: a press of the left button released within 0.5 s is a tap
// at release; a press still down at 0.5 s is a tap-and-hold, given once, at the point where it
// went down. The right button is a tap-and-hold at once, as a desktop's context click is.
#pragma once
#include <cstdint>
#include <optional>

#include <windows.h>

namespace pocketpc {

inline constexpr uint64_t kHoldMs = 500;

enum class StylusAct { None, Tap, Hold };

class Stylus {
 public:
  void Down(POINT point, uint64_t now_ms);
  // The right button: the stylus goes down already held; returns the tap-and-hold to give now.
  // Its release, and the frames until then, give nothing more.
  StylusAct DownHeld(POINT point, uint64_t now_ms);
  // The release: a tap, or a tap-and-hold when it came at 0.5 s or later and no frame gave it
  // yet; nothing when the hold was already given or the stylus was not down.
  StylusAct Up(uint64_t now_ms);
  // Each frame: the tap-and-hold once the stylus has been down 0.5 s.
  StylusAct Tick(uint64_t now_ms);
  // How long until a Tick gives the tap-and-hold (0 when it is due); nullopt when none will.
  std::optional<uint64_t> HoldDueIn(uint64_t now_ms) const;
  POINT point() const { return point_; }

 private:
  bool down_ = false;
  bool held_ = false;
  uint64_t down_at_ = 0;
  POINT point_{};
};

}  // namespace pocketpc
