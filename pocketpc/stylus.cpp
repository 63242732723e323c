#include "pocketpc/stylus.h"

namespace pocketpc {

void Stylus::Down(POINT point, uint64_t now_ms) {
  down_ = true;
  held_ = false;
  down_at_ = now_ms;
  point_ = point;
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

}  // namespace pocketpc
