#include "input/cursor_changes.h"

#include <utility>

namespace input {

void CursorChanges::Record(CursorChange change) {
  if (ring_.size() < kKept) {
    ring_.push_back(std::move(change));
    return;
  }
  ring_[oldest_] = std::move(change);
  oldest_ = (oldest_ + 1) % kKept;
}

std::vector<CursorChange> CursorChanges::InOrder() const {
  std::vector<CursorChange> in_order(ring_.begin() + static_cast<long>(oldest_), ring_.end());
  in_order.insert(in_order.end(), ring_.begin(), ring_.begin() + static_cast<long>(oldest_));
  return in_order;
}

}  // namespace input
