#include "gdi/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gdi {

namespace {

RECT Intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

bool Empty(const RECT& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

// Calls span(y, x0, x1) for every row piece of rect that lies in both the clip and the surface.
template <class Span>
void ForEachSpan(const Surface& surface, const Clip& clip, const RECT& rect, Span span) {
  RECT target = Intersect(rect, surface.bounds());
  if (Empty(target)) return;
  for (const RECT& c : clip) {
    RECT part = Intersect(target, c);
    if (Empty(part)) continue;
    for (int y = part.top; y < part.bottom; ++y) span(y, part.left, part.right);
  }
}

uint32_t Blend(uint32_t dst, uint32_t src, uint32_t alpha) {
  if (alpha >= 255) return src & 0xFFFFFF;
  if (alpha == 0) return dst;
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    uint32_t d = (dst >> shift) & 0xFF, s = (src >> shift) & 0xFF;
    uint32_t c = (s * alpha + d * (255 - alpha) + 127) / 255;
    out |= c << shift;
  }
  return out;
}

// The average of the source pixels that cover one target pixel, weighted by their alpha.
uint32_t SampleBox(const uint32_t* argb, int src_width, int x0, int x1, int y0, int y1) {
  uint64_t r = 0, g = 0, b = 0, a = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      uint32_t p = argb[static_cast<size_t>(y) * src_width + x];
      uint32_t pa = p >> 24;
      a += pa;
      r += ((p >> 16) & 0xFF) * pa;
      g += ((p >> 8) & 0xFF) * pa;
      b += (p & 0xFF) * pa;
    }
  uint64_t n = static_cast<uint64_t>(x1 - x0) * (y1 - y0);
  if (a == 0) return 0;
  uint32_t alpha = static_cast<uint32_t>((a + n / 2) / n);
  auto channel = [&](uint64_t sum) { return static_cast<uint32_t>((sum + a / 2) / a); };
  return (alpha << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

}  // namespace

Clip ClipTo(const Clip& clip, const RECT& rect) {
  Clip out;
  for (const RECT& c : clip) {
    RECT part = Intersect(c, rect);
    if (!Empty(part)) out.push_back(part);
  }
  return out;
}

void FillSolid(Surface& surface, const Clip& clip, const RECT& rect, uint32_t pixel) {
  ForEachSpan(surface, clip, rect, [&](int y, int x0, int x1) {
    std::fill(surface.row(y) + x0, surface.row(y) + x1, pixel);
  });
}

void FillPattern(Surface& surface, const Clip& clip, const RECT& rect, const Surface& pattern,
                 POINT origin) {
  if (pattern.width <= 0 || pattern.height <= 0) return;
  auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
  ForEachSpan(surface, clip, rect, [&](int y, int x0, int x1) {
    const uint32_t* source = pattern.row(wrap(y - origin.y, pattern.height));
    uint32_t* out = surface.row(y);
    int px = wrap(x0 - origin.x, pattern.width);
    for (int x = x0; x < x1; ++x) {
      out[x] = source[px];
      if (++px == pattern.width) px = 0;
    }
  });
}

void BlendCoverage(Surface& surface, const Clip& clip, int x, int y, int width, int height,
                   const uint8_t* coverage, int pitch, uint32_t pixel) {
  ForEachSpan(surface, clip, RECT{x, y, x + width, y + height}, [&](int row, int x0, int x1) {
    const uint8_t* mask = coverage + static_cast<ptrdiff_t>(row - y) * pitch;
    uint32_t* out = surface.row(row);
    for (int col = x0; col < x1; ++col)
      if (uint8_t a = mask[col - x]) out[col] = Blend(out[col], pixel, a);
  });
}

void DrawImage(Surface& surface, const Clip& clip, const RECT& dest, int src_width, int src_height,
               const uint32_t* argb, ImageMode mode) {
  int dw = dest.right - dest.left, dh = dest.bottom - dest.top;
  if (dw <= 0 || dh <= 0 || src_width <= 0 || src_height <= 0) return;
  auto from = [](int d, int src, int dst) {
    return static_cast<int>(static_cast<int64_t>(d) * src / dst);
  };
  ForEachSpan(surface, clip, dest, [&](int y, int x0, int x1) {
    int dy = y - dest.top;
    int sy0 = from(dy, src_height, dh), sy1 = std::max(sy0 + 1, from(dy + 1, src_height, dh));
    uint32_t* out = surface.row(y);
    for (int x = x0; x < x1; ++x) {
      int dx = x - dest.left;
      int sx0 = from(dx, src_width, dw), sx1 = std::max(sx0 + 1, from(dx + 1, src_width, dw));
      uint32_t p = SampleBox(argb, src_width, sx0, sx1, sy0, sy1);
      uint32_t alpha = p >> 24;
      switch (mode) {
        case ImageMode::Blend: out[x] = Blend(out[x], p, alpha); break;
        case ImageMode::Opaque: out[x] = p & 0xFFFFFF; break;
        case ImageMode::Mask:
          if (alpha >= 128) out[x] = 0;
          break;
      }
    }
  });
}

void CopyBlock(Surface& surface, const Clip& clip, const RECT& dest, const Surface& src, int src_x,
               int src_y) {
  CopyEnlargedBlock(surface, clip, dest, src, src_x, src_y, 1);
}

void CopyEnlargedBlock(Surface& surface, const Clip& clip, const RECT& dest, const Surface& src,
                       int src_x, int src_y, int scale) {
  // Only the part of dest on the surface matters; it is read first, so that a copy within one
  // surface sees the pixels as they were.
  RECT target = Intersect(dest, surface.bounds());
  if (Empty(target)) return;
  int w = target.right - target.left, h = target.bottom - target.top;
  std::vector<uint32_t> block(static_cast<size_t>(w) * h);
  std::vector<bool> present(block.size(), false);
  for (int y = 0; y < h; ++y) {
    int64_t sy = int64_t{src_y} + (int64_t{target.top} - dest.top + y) / scale;
    if (sy < 0 || sy >= src.height) continue;
    for (int x = 0; x < w; ++x) {
      int64_t sx = int64_t{src_x} + (int64_t{target.left} - dest.left + x) / scale;
      if (sx < 0 || sx >= src.width) continue;
      size_t i = static_cast<size_t>(y) * w + x;
      block[i] = src.row(static_cast<int>(sy))[sx];
      present[i] = true;
    }
  }
  ForEachSpan(surface, clip, target, [&](int y, int x0, int x1) {
    size_t base = static_cast<size_t>(y - target.top) * w;
    for (int x = x0; x < x1; ++x) {
      size_t i = base + (x - target.left);
      if (present[i]) surface.row(y)[x] = block[i];
    }
  });
}

Surface Enlarged(const Surface& picture, int scale) {
  Surface bigger(picture.width * scale, picture.height * scale);
  for (int y = 0; y < bigger.height; ++y)
    for (int x = 0; x < bigger.width; ++x) bigger.row(y)[x] = picture.row(y / scale)[x / scale];
  return bigger;
}

bool ClipContains(const Clip& clip, const Surface& surface, int x, int y) {
  if (x < 0 || y < 0 || x >= surface.width || y >= surface.height) return false;
  for (const RECT& c : clip)
    if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) return true;
  return false;
}

void DrawLine(Surface& surface, const Clip& clip, int x0, int y0, int x1, int y1, uint32_t pixel) {
  // A line reaching far off the surface is first cut to a frame one pixel outside it, so that
  // stepping along it stays cheap; the cut ends lie off the surface and draw nothing.
  double t0 = 0, t1 = 1, dx = double(x1) - x0, dy = double(y1) - y0;
  auto cut = [&](double p, double q) {  // keeps the part of the line where p * t <= q
    if (p == 0) return q >= 0;
    double t = q / p;
    if (p < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    return t0 <= t1;
  };
  if (!cut(-dx, x0 + 1.0) || !cut(dx, double(surface.width) - x0) || !cut(-dy, y0 + 1.0) ||
      !cut(dy, double(surface.height) - y0))
    return;
  if (t0 > 0 || t1 < 1) {
    int cx0 = static_cast<int>(std::lround(x0 + t0 * dx)),
        cy0 = static_cast<int>(std::lround(y0 + t0 * dy));
    x1 = static_cast<int>(std::lround(x0 + t1 * dx));
    y1 = static_cast<int>(std::lround(y0 + t1 * dy));
    x0 = cx0;
    y0 = cy0;
  }
  int step_x = x0 < x1 ? 1 : -1, step_y = y0 < y1 ? 1 : -1;
  int ax = std::abs(x1 - x0), ay = -std::abs(y1 - y0);
  int error = ax + ay;
  while (x0 != x1 || y0 != y1) {
    if (ClipContains(clip, surface, x0, y0)) surface.row(y0)[x0] = pixel;
    int e2 = 2 * error;
    if (e2 >= ay) {
      error += ay;
      x0 += step_x;
    }
    if (e2 <= ax) {
      error += ax;
      y0 += step_y;
    }
  }
}

}  // namespace gdi
