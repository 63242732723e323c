#include "pocketpc/stylus.h"

namespace pocketpc {

void Stylus::Down(POINT point, uint64_t now_ms) {
  down_ = true;
  held_ = false;
  down_at_ = now_ms;
  point_ = point;
}

StylusAct Stylus::DownHeld(POINT point, uint64_t now_ms) {
  Down(point, now_ms);
  held_ = true;
  return StylusAct::Hold;
}

StylusAct Stylus::Up(uint64_t now_ms) {
  if (!down_) return StylusAct::None;
  StylusAct act = Tick(now_ms);
  down_ = false;
  if (act != StylusAct::None) return act;
  return held_ ? StylusAct::None : StylusAct::Tap;
}

StylusAct Stylus::Tick(uint64_t now_ms) {
  if (!down_ || held_ || now_ms - down_at_ < kHoldMs) return StylusAct::None;
  held_ = true;
  return StylusAct::Hold;
}

std::optional<uint64_t> Stylus::HoldDueIn(uint64_t now_ms) const {
  if (!down_ || held_) return std::nullopt;
  uint64_t down_for = now_ms - down_at_;
  return down_for >= kHoldMs ? 0 : kHoldMs - down_for;
}

}  // namespace pocketpc
