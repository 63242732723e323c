// Filling, outlines, lines, single pixels, block copies and icons.
#include <algorithm>
#include <climits>

#include "gdi/api_common.h"

using namespace gdi;

namespace {

// Orders the corners so that left <= right and top <= bottom; (10, 5, 2, 8) becomes (2, 5, 10, 8).
RECT Normalized(int left, int top, int right, int bottom) {
  return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
              std::max(top, bottom)};
}

// The intersection of a and b, which comes out inverted when they do not meet.
RECT Within(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

// A DC's selections cannot be deleted, so they are always found.
const Pen& PenOf(const DeviceContext& dc) {
  // A stale pen handle falls back to the stock black pen; BrushOf falls back to the stock white
  // brush the same way.
  const Pen* pen = Handles().Get<Pen>(kernel::ToValue(dc.pen));
  return pen ? *pen : *Handles().Get<Pen>(kernel::ToValue(TheGdi().StockObject(BLACK_PEN)));
}

const Brush& BrushOf(const DeviceContext& dc) {
  const Brush* brush = Handles().Get<Brush>(kernel::ToValue(dc.brush));
  return brush ? *brush : *Handles().Get<Brush>(kernel::ToValue(TheGdi().StockObject(WHITE_BRUSH)));
}

// Draws the pen as four bands of its width along the inside of r, each cut back to r. With r (0,
// 0, 10, 10) and width 2, the top band is (0, 0, 10, 2) and the right band is (8, 0, 10, 10).
void Outline(Canvas& canvas, const RECT& r, const Pen& pen) {
  int w = pen.width;
  uint32_t ink = ToPixel(pen.colour);
  const RECT sides[] = {{r.left, r.top, r.right, r.top + w},
                        {r.left, r.bottom - w, r.right, r.bottom},
                        {r.left, r.top, r.left + w, r.bottom},
                        {r.right - w, r.top, r.right, r.bottom}};
  for (const RECT& side : sides)
    FillSolid(canvas.surface, canvas.clip, canvas.ToSurface(Within(side, r)), ink);
}

ImageMode ModeOf(UINT flags) {
  // DI_NORMAL is both DI_IMAGE and DI_MASK, so it is tested whole before DI_IMAGE alone; DI_MASK
  // on its own gives Mask.
  if ((flags & DI_NORMAL) == DI_NORMAL) return ImageMode::Blend;
  return flags & DI_IMAGE ? ImageMode::Opaque : ImageMode::Mask;
}

}  // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  return kernel::Guarded<int>(0, [&]() -> int {
    // Opening the canvas first makes a stale DC fail before the rectangle or brush is looked at.
    Canvas canvas = OpenCanvas(dc);
    const Brush* fill = ResolveBrush(brush);
    // A null rect refuses with ERROR_INVALID_PARAMETER, and a brush that resolves to nothing
    // refuses with ERROR_INVALID_HANDLE.
    if (!rect || !fill) kernel::Refuse(rect ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
    FillWithBrush(canvas, *rect, *fill);
    // The brush is recorded as the caller named it, so a system colour index + 1 appears as that
    // small value.
    canvas.Record(
        DrawOp{.op = "FillRect", .rect = *rect, .colour = BrushColour(*fill), .brush = brush});
    return 1;
  });
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    Canvas canvas = OpenCanvas(dc);
    // Reversed corners draw the same rectangle, because the corners are ordered before they are
    // clamped.
    RECT r = Far(Normalized(left, top, right, bottom));
    const Pen& pen = PenOf(canvas.dc);
    const Brush& brush = BrushOf(canvas.dc);
    if (pen.hollow) {
      // Without an outline the device fills one pixel less to the right and at the bottom.
      FillWithBrush(canvas, RECT{r.left, r.top, r.right - 1, r.bottom - 1}, brush);
    } else {
      // The fill stays inside the outline: with pen width 1 and r (0, 0, 10, 10), the brush covers
      // (1, 1, 9, 9).
      FillWithBrush(
          canvas,
          RECT{r.left + pen.width, r.top + pen.width, r.right - pen.width, r.bottom - pen.width},
          brush);
      Outline(canvas, r, pen);
    }
    // Records the normalized rectangle and the DC's own brush handle.
    canvas.Record(DrawOp{
        .op = "Rectangle", .rect = r, .colour = BrushColour(brush), .brush = canvas.dc.brush});
    return TRUE;
  });
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    Canvas canvas = OpenCanvas(dc);
    if (!points || count < 2) kernel::Refuse(ERROR_INVALID_PARAMETER);
    const Pen& pen = PenOf(canvas.dc);
    // The bounds start inverted so that the first point sets them, and they gather every point
    // even when the pen is hollow.
    RECT bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int i = 0; i < count; ++i) {
      bounds = RECT{std::min(bounds.left, points[i].x), std::min(bounds.top, points[i].y),
                    std::max(bounds.right, points[i].x), std::max(bounds.bottom, points[i].y)};
      // Each segment joins point i - 1 to point i, so the first point alone draws nothing.
      if (i == 0 || pen.hollow) continue;
      // A scaled DC draws the line as wide as one logical pixel: side by side copies of it.
      for (int dy = 0; dy < canvas.scale(); ++dy)
        for (int dx = 0; dx < canvas.scale(); ++dx)
          DrawLine(canvas.surface, canvas.clip, canvas.X(points[i - 1].x) + dx,
                   canvas.Y(points[i - 1].y) + dy, canvas.X(points[i].x) + dx,
                   canvas.Y(points[i].y) + dy, ToPixel(pen.colour));
    }
    // The recorded bounds are in logical units, unscaled and without the origin.
    canvas.Record(DrawOp{.op = "Polyline", .rect = bounds, .colour = pen.colour});
    return TRUE;
  });
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) {
  return kernel::Guarded<COLORREF>(CLR_INVALID, [&]() -> COLORREF {
    Canvas canvas = OpenCanvas(dc);
    int sx = canvas.X(x), sy = canvas.Y(y);
    // A pixel outside the clip or the surface changes nothing and records nothing.
    if (!ClipContains(canvas.clip, canvas.surface, sx, sy)) return CLR_INVALID;
    // On a scaled DC the one logical pixel fills a block of scale by scale surface pixels.
    FillSolid(canvas.surface, canvas.clip, canvas.ToSurface(RECT{x, y, x + 1, y + 1}),
              ToPixel(colour));
    canvas.Record(DrawOp{.op = "SetPixel", .rect = RECT{x, y, x + 1, y + 1}, .colour = colour});
    // Returns the requested colour without its top byte, not a value read back from the surface.
    return colour & 0xFFFFFF;
  });
}

COLORREF GetPixel(HDC dc, int x, int y) {
  return kernel::Guarded<COLORREF>(CLR_INVALID, [&]() -> COLORREF {
    Canvas canvas = OpenCanvas(dc);
    int sx = canvas.X(x), sy = canvas.Y(y);
    if (!ClipContains(canvas.clip, canvas.surface, sx, sy)) return CLR_INVALID;
    // On a scaled DC this reads the top-left pixel of the block that the logical pixel covers.
    return ToColour(canvas.surface.row(sy)[sx]);
  });
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    Canvas to = OpenCanvas(dest);
    // Both DCs are opened before the raster operation is checked, so a stale handle fails first.
    Canvas from = OpenCanvas(src);
    if (rop != SRCCOPY) kernel::Refuse(ERROR_INVALID_PARAMETER);
    // A negative width or height gives an empty block rather than a flipped one. The enlarging
    // factor below is an integer division: scales 2 and 1 give 2, and equal scales give 1, a plain
    // copy.
    RECT r = Far(
        RECT{x, y, Far(int64_t{x} + std::max(width, 0)), Far(int64_t{y} + std::max(height, 0))});
    // Between DCs of different scales the block is stretched (a scaled window shows a bitmap
    // at its doubled size) or read at the target's density.
    if (to.scale() >= from.scale())
      CopyEnlargedBlock(to.surface, to.clip, to.ToSurface(r), from.surface, from.X(srcX),
                        from.Y(srcY), to.scale() / from.scale());
    else
      CopyBlock(to.surface, to.clip, to.ToSurface(r), from.surface, from.X(srcX), from.Y(srcY));
    // Only the destination's logical block and the raster operation are recorded; nothing of the
    // source is.
    to.Record(DrawOp{.op = "BitBlt", .rect = r, .flags = rop});
    return TRUE;
  });
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH background,
                UINT flags) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    Canvas canvas = OpenCanvas(dc);
    // The icon is checked after the DC, and a handle of any other type fails with
    // ERROR_INVALID_HANDLE.
    const Icon* image = &RequireObject<Icon>(icon);
    // Flags with neither DI_IMAGE nor DI_MASK set refuse the call.
    if (!(flags & DI_NORMAL)) kernel::Refuse(ERROR_INVALID_PARAMETER);
    // A width or height of 0 or less takes the icon's own size; width 0 on a 32-pixel-wide icon
    // spans x to x + 32.
    RECT r = Far(RECT{x, y, Far(int64_t{x} + (width > 0 ? width : image->width)),
                      Far(int64_t{y} + (height > 0 ? height : image->height))});
    // With a background brush the icon is drawn over that brush's fill, as without flicker.
    if (const Brush* brush = background ? ResolveBrush(background) : nullptr)
      FillWithBrush(canvas, r, *brush);
    // DrawImage is given both the icon's own size and the target block. A background that resolves
    // to no brush was skipped without failing the call.
    DrawImage(canvas.surface, canvas.clip, canvas.ToSurface(r), image->width, image->height,
              image->pixels().data(), ModeOf(flags));
    // The record keeps the flags and the icon handle, but not the background brush.
    canvas.Record(DrawOp{.op = "DrawIcon", .rect = r, .flags = flags, .icon = icon});
    return TRUE;
  });
}
