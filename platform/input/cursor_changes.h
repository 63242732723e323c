// The last changes of the cursor the screen shows, for the state dump: the device time and the
// cursor's name. Only the last ones are kept: a program shows the wait cursor at every load, and
// a device that runs for weeks must not grow with them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace input {

struct CursorChange {
  uint64_t time_ms = 0;
  std::string cursor;
  bool operator==(const CursorChange&) const = default;
};

// A ring of at most kKept changes. Once full, a new change takes the oldest one's place, so that
// a change costs no allocation.
class CursorChanges {
 public:
  static constexpr size_t kKept = 256;

  void Record(CursorChange change);
  // The changes kept, oldest first.
  std::vector<CursorChange> InOrder() const;

 private:
  std::vector<CursorChange> ring_;
  size_t oldest_ = 0;  // where the oldest change is once the ring is full
};

}  // namespace input
