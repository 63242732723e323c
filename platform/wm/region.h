// A region as a set of non-overlapping rectangles: enough for clipping a window's drawing to
// the parts of it that no window above covers.
#pragma once
#include <vector>

#include <windows.h>

namespace wm {

class Region {
 public:
  Region() = default;
  explicit Region(const RECT& rect);
  void Subtract(const RECT& rect);
  void Intersect(const RECT& rect);
  bool Contains(int x, int y) const;
  bool empty() const { return rects_.empty(); }
  const std::vector<RECT>& rects() const { return rects_; }

 private:
  std::vector<RECT> rects_;
};

bool RectEmpty(const RECT& r);
RECT RectIntersection(const RECT& a, const RECT& b);

}  // namespace wm
