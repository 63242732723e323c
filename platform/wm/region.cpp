#include "wm/region.h"

#include <algorithm>

namespace wm {

bool RectEmpty(const RECT& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

RECT RectIntersection(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (RectEmpty(r)) r = RECT{0, 0, 0, 0};
  return r;
}

Region::Region(const RECT& rect) {
  if (!RectEmpty(rect)) rects_.push_back(rect);
}

void Region::Subtract(const RECT& cut) {
  if (RectEmpty(cut)) return;
  std::vector<RECT> out;
  for (const RECT& r : rects_) {
    RECT overlap = RectIntersection(r, cut);
    if (RectEmpty(overlap)) {
      out.push_back(r);
      continue;
    }
    // Up to four pieces remain: above, below, and left and right of the cut.
    RECT above{r.left, r.top, r.right, overlap.top};
    RECT below{r.left, overlap.bottom, r.right, r.bottom};
    RECT left{r.left, overlap.top, overlap.left, overlap.bottom};
    RECT right{overlap.right, overlap.top, r.right, overlap.bottom};
    for (const RECT& piece : {above, below, left, right})
      if (!RectEmpty(piece)) out.push_back(piece);
  }
  rects_ = std::move(out);
}

void Region::Intersect(const RECT& clip) {
  std::vector<RECT> out;
  for (const RECT& r : rects_) {
    RECT piece = RectIntersection(r, clip);
    if (!RectEmpty(piece)) out.push_back(piece);
  }
  rects_ = std::move(out);
}

bool Region::Contains(int x, int y) const {
  for (const RECT& r : rects_)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

}  // namespace wm
