/*
 * Makes the three kinds of DC (window, screen and memory) with the stock white brush, black pen
 * and system font selected, and adds each as the calling process's object through Gdi::AddOwned.
 * It also turns a DC into a Canvas for one drawing call. A canvas draws either on a memory DC's
 * bitmap, clipped to that bitmap, or on the screen, clipped to the DC's rectangles, or to nothing
 * once its window is gone. Logical coordinates are multiplied by the DC's scale and then moved by
 * its origin, and each step is clamped by Far so that no sum overflows. The DC queries walk every
 * live DeviceContext in the handle table.
 */
#include "gdi/dc.h"

#include <algorithm>

namespace gdi {

namespace {

// Adds in 64 bits before clamping, so an origin added to a coordinate near the LONG limit cannot
// wrap; 2^30 + 10 comes out as 2^28.
int Shift(LONG v, LONG by) {
  return Far(int64_t{v} + by);
}

// A new DC of a kind with the defaults selected.
std::unique_ptr<DeviceContext> NewDc(const Gdi& gdi, DeviceContext::Kind kind, int scale) {
  auto dc = std::make_unique<DeviceContext>();
  dc->kind = kind;
  dc->scale = scale;
  // The DC keeps the stock objects' handles, not the objects, and drawing code looks them up when
  // it runs.
  dc->brush = static_cast<HBRUSH>(gdi.StockObject(WHITE_BRUSH));
  dc->pen = static_cast<HPEN>(gdi.StockObject(BLACK_PEN));
  dc->font = static_cast<HFONT>(gdi.StockObject(SYSTEM_FONT));
  return dc;
}

}  // namespace

HDC MakeWindowDc(Gdi& gdi, HWND window, POINT origin, std::vector<RECT> clip, int scale) {
  auto dc = NewDc(gdi, DeviceContext::Kind::Window, scale);
  dc->window = window;
  dc->origin = origin;
  dc->clip = std::move(clip);
  return kernel::FromValue<HDC>(gdi.AddOwned(std::move(dc)));
}

HDC MakeScreenDc(Gdi& gdi, int scale) {
  auto dc = NewDc(gdi, DeviceContext::Kind::Screen, scale);
  // A screen DC may draw anywhere on the screen: its clip is the single rectangle of the screen's
  // bounds.
  dc->clip = {gdi.screen().bounds()};
  return kernel::FromValue<HDC>(gdi.AddOwned(std::move(dc)));
}

void DetachWindowDcs(Gdi& gdi, HWND window) {
  for (kernel::Object* o : gdi.handles().All(kernel::ObjectType::DeviceContext)) {
    auto* dc = static_cast<DeviceContext*>(o);
    // Only marks the DC, which stays in the table until it is released; CanvasOf then gives it an
    // empty clip.
    if (dc->kind == DeviceContext::Kind::Window && dc->window == window) dc->window_gone = true;
  }
}

HDC MakeMemoryDc(Gdi& gdi) {
  // A memory DC always starts at scale 1.
  auto dc = NewDc(gdi, DeviceContext::Kind::Memory, 1);
  dc->bitmap = gdi.DefaultBitmap();
  return kernel::FromValue<HDC>(gdi.AddOwned(std::move(dc)));
}

void KeepForDevice(Gdi& gdi, HGDIOBJ object) {
  // Owner 0 is the device's own pid; a handle that names nothing is ignored.
  if (kernel::Object* found = gdi.handles().Find(kernel::ToValue(object))) found->owner = 0;
}

bool IsSelected(Gdi& gdi, uint32_t handle) {
  HGDIOBJ object = kernel::FromValue<HGDIOBJ>(handle);
  for (kernel::Object* o : gdi.handles().All(kernel::ObjectType::DeviceContext)) {
    auto* dc = static_cast<DeviceContext*>(o);
    // Compares against every selection of every DC, whichever process owns it, and the first match
    // answers.
    if (dc->brush == object || dc->pen == object || dc->font == object || dc->bitmap == object)
      return true;
  }
  return false;
}

int Canvas::X(LONG x) const {
  // Scale first, then origin: with scale 2 and origin x 100, logical x 5 lands at surface x 110.
  return SurfaceX(Scaled(x));
}
int Canvas::Y(LONG y) const {
  return SurfaceY(Scaled(y));
}
int Canvas::SurfaceX(LONG scaled_x) const {
  return Shift(scaled_x, dc.origin.x);
}
int Canvas::SurfaceY(LONG scaled_y) const {
  return Shift(scaled_y, dc.origin.y);
}

void Canvas::Record(DrawOp op) const {
  // Stamps the DC's window, null for screen and memory DCs, so the record tells which window drew.
  op.window = dc.window;
  gdi.Record(std::move(op));
  // Only window and screen DCs report a screen change; drawing into a memory bitmap does not.
  if (on_screen()) gdi.ScreenChanged();
}

Canvas CanvasOf(Gdi& gdi, DeviceContext& dc) {
  switch (dc.kind) {
    case DeviceContext::Kind::Memory: {
      // A selected bitmap cannot be deleted, but fall back to the default one all the same.
      Bitmap* bitmap = gdi.handles().Get<Bitmap>(kernel::ToValue(dc.bitmap));
      if (!bitmap) bitmap = gdi.handles().Get<Bitmap>(kernel::ToValue(gdi.DefaultBitmap()));
      // A memory canvas clips to the whole bitmap and ignores the DC's clip list.
      return Canvas{gdi, dc, bitmap->surface, {bitmap->surface.bounds()}};
    }
    case DeviceContext::Kind::Window:
      // The window may have gone since: its DC then draws nowhere.
      if (dc.window_gone) return Canvas{gdi, dc, gdi.screen(), {}};
      break;
    case DeviceContext::Kind::Screen: break;
  }
  return Canvas{gdi, dc, gdi.screen(), dc.clip};
}

const Brush* ResolveBrush(Gdi& gdi, HBRUSH brush) {
  // Values from 1 to C_SYS_COLOR_TYPES are read as a system colour index + 1 before any handle
  // lookup; 6 gives the brush of colour index 5.
  auto value = reinterpret_cast<uintptr_t>(brush);
  // The device lets a system colour index + 1 stand for that colour's brush.
  if (value >= 1 && value <= C_SYS_COLOR_TYPES)
    return gdi.handles().Get<Brush>(
        kernel::ToValue(gdi.SysColorBrush(static_cast<int>(value) - 1)));
  // Null when the value names no brush.
  return gdi.handles().Get<Brush>(kernel::ToValue(brush));
}

COLORREF BrushColour(const Brush& brush) {
  // A hollow or patterned brush has no single colour to report.
  return brush.hollow || brush.pattern ? CLR_INVALID : brush.colour;
}

void FillWithBrush(Canvas& canvas, const RECT& logical, const Brush& brush) {
  // The null brush leaves the canvas untouched.
  if (brush.hollow) return;
  RECT target = canvas.ToSurface(logical);
  // On a scaled DC a pattern fills at its enlarged size; either way the DC's origin is passed as
  // the pattern's anchor.
  if (brush.pattern && canvas.scale() > 1)
    FillPattern(canvas.surface, canvas.clip, target, Enlarged(*brush.pattern, canvas.scale()),
                canvas.dc.origin);
  else if (brush.pattern)
    FillPattern(canvas.surface, canvas.clip, target, *brush.pattern, canvas.dc.origin);
  else
    FillSolid(canvas.surface, canvas.clip, target, ToPixel(brush.colour));
}

}  // namespace gdi
