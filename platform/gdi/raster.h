// Pixel work on a surface, always limited to a clip: the non-overlapping rectangles (surface
// coordinates) that a device context may change. Every routine touches only the pixels it
// changes, and never a pixel outside the surface.
#pragma once
#include <cstdint>
#include <vector>

#include "gdi/surface.h"

namespace gdi {

using Clip = std::vector<RECT>;

// The clip cut down to a rectangle.
Clip ClipTo(const Clip& clip, const RECT& rect);

void FillSolid(Surface& surface, const Clip& clip, const RECT& rect, uint32_t pixel);
// Tiles a pattern over rect; the pattern's (0, 0) lies at `origin` (surface coordinates).
void FillPattern(Surface& surface, const Clip& clip, const RECT& rect, const Surface& pattern,
                 POINT origin);
// Blends a colour through 8-bit coverage (an anti-aliased glyph) placed at (x, y).
void BlendCoverage(Surface& surface, const Clip& clip, int x, int y, int width, int height,
                   const uint8_t* coverage, int pitch, uint32_t pixel);

// How an ARGB image reaches the surface.
enum class ImageMode {
  Blend,   // alpha-blended (an icon drawn normally)
  Opaque,  // colours only, alpha ignored
  Mask,    // only the mask: opaque pixels turn black, transparent ones stay
};
// Draws an image of src_width x src_height ARGB pixels scaled into dest. Shrinking averages the
// source pixels that fall on a target pixel; stretching repeats the nearest one.
void DrawImage(Surface& surface, const Clip& clip, const RECT& dest, int src_width, int src_height,
               const uint32_t* argb, ImageMode mode);

// Copies a block of src (from src_x, src_y) to dest; src may be the surface itself.
void CopyBlock(Surface& surface, const Clip& clip, const RECT& dest, const Surface& src, int src_x,
               int src_y);

// A picture `scale` times as wide and high, each pixel repeated.
Surface Enlarged(const Surface& picture, int scale);
// Copies a block of src to dest, each source pixel covering scale x scale target pixels.
void CopyEnlargedBlock(Surface& surface, const Clip& clip, const RECT& dest, const Surface& src,
                       int src_x, int src_y, int scale);
bool ClipContains(const Clip& clip, const Surface& surface, int x, int y);
// A line from (x0, y0) towards (x1, y1), the end point left out, one pixel wide.
void DrawLine(Surface& surface, const Clip& clip, int x0, int y0, int x1, int y1, uint32_t pixel);

}  // namespace gdi
