#include "input/stylus.h"

#include <aygshell.h>

#include "wm/wm.h"

namespace input {

const StylusTap& StylusState::Begin(POINT down, uint64_t time, bool held, HWND window) {
  uint32_t sequence = last_ ? last_->sequence + 1 : 1;
  last_ = StylusTap{sequence, down, time, held, window, false};
  in_progress_ = true;
  return *last_;
}

DWORD StylusState::Recognize(HWND client, const wm::WindowManager& wm) {
  if (!in_progress_ || !last_->held || last_->hold_recognised) return 0;
  HWND tapped = wm.TopLevelOf(last_->window);
  if (!tapped || wm.TopLevelOf(client) != tapped) return 0;
  // The program shows its menu for this hold now; a later question finds the stylus lifted.
  last_->hold_recognised = true;
  return GN_CONTEXTMENU;
}

}  // namespace input
