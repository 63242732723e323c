#include "gdi/dc.h"

#include <algorithm>

namespace gdi {

namespace {

int Shift(LONG v, LONG by) {
  return Far(int64_t{v} + by);
}

}  // namespace

void InitDefaults(DeviceContext& dc) {
  Gdi& gdi = TheGdi();
  dc.brush = static_cast<HBRUSH>(gdi.StockObject(WHITE_BRUSH));
  dc.pen = static_cast<HPEN>(gdi.StockObject(BLACK_PEN));
  dc.font = static_cast<HFONT>(gdi.StockObject(SYSTEM_FONT));
}

HDC MakeWindowDc(HWND window, POINT origin, std::vector<RECT> clip, int scale) {
  auto dc = std::make_unique<DeviceContext>();
  InitDefaults(*dc);
  dc->kind = DeviceContext::Kind::Window;
  dc->scale = scale;
  dc->window = window;
  dc->origin = origin;
  dc->clip = std::move(clip);
  return kernel::FromValue<HDC>(AddOwned(std::move(dc)));
}

HDC MakeScreenDc(int scale) {
  auto dc = std::make_unique<DeviceContext>();
  InitDefaults(*dc);
  dc->kind = DeviceContext::Kind::Screen;
  dc->scale = scale;
  dc->clip = {TheGdi().screen().bounds()};
  return kernel::FromValue<HDC>(AddOwned(std::move(dc)));
}

void DetachWindowDcs(HWND window) {
  for (kernel::Object* o : Handles().All(kernel::ObjectType::DeviceContext)) {
    auto* dc = static_cast<DeviceContext*>(o);
    if (dc->kind == DeviceContext::Kind::Window && dc->window == window) dc->window_gone = true;
  }
}

HDC MakeMemoryDc() {
  auto dc = std::make_unique<DeviceContext>();
  InitDefaults(*dc);
  dc->kind = DeviceContext::Kind::Memory;
  dc->bitmap = TheGdi().DefaultBitmap();
  return kernel::FromValue<HDC>(AddOwned(std::move(dc)));
}

void KeepForDevice(HGDIOBJ object) {
  if (kernel::Object* found = Handles().Find(kernel::ToValue(object))) found->owner = 0;
}

bool IsSelected(uint32_t handle) {
  HGDIOBJ object = kernel::FromValue<HGDIOBJ>(handle);
  for (kernel::Object* o : Handles().All(kernel::ObjectType::DeviceContext)) {
    auto* dc = static_cast<DeviceContext*>(o);
    if (dc->brush == object || dc->pen == object || dc->font == object || dc->bitmap == object)
      return true;
  }
  return false;
}

int Canvas::X(LONG x) const {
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
  op.window = dc.window;
  TheGdi().Record(std::move(op));
  if (on_screen()) TheGdi().ScreenChanged();
}

Canvas OpenCanvas(HDC hdc) {
  DeviceContext* dc = &RequireObject<DeviceContext>(hdc);
  Gdi& gdi = TheGdi();
  switch (dc->kind) {
    case DeviceContext::Kind::Memory: {
      // A selected bitmap cannot be deleted, but fall back to the default one all the same.
      Bitmap* bitmap = Handles().Get<Bitmap>(kernel::ToValue(dc->bitmap));
      if (!bitmap) bitmap = Handles().Get<Bitmap>(kernel::ToValue(gdi.DefaultBitmap()));
      return Canvas{*dc, bitmap->surface, {bitmap->surface.bounds()}};
    }
    case DeviceContext::Kind::Window:
      // The window may have gone since: its DC then draws nowhere.
      if (dc->window_gone) return Canvas{*dc, gdi.screen(), {}};
      break;
    case DeviceContext::Kind::Screen: break;
  }
  return Canvas{*dc, gdi.screen(), dc->clip};
}

const Brush* ResolveBrush(HBRUSH brush) {
  auto value = reinterpret_cast<uintptr_t>(brush);
  // The device lets a system colour index + 1 stand for that colour's brush.
  if (value >= 1 && value <= C_SYS_COLOR_TYPES)
    return Handles().Get<Brush>(
        kernel::ToValue(TheGdi().SysColorBrush(static_cast<int>(value) - 1)));
  return Handles().Get<Brush>(kernel::ToValue(brush));
}

COLORREF BrushColour(const Brush& brush) {
  return brush.hollow || brush.pattern ? CLR_INVALID : brush.colour;
}

void FillWithBrush(Canvas& canvas, const RECT& logical, const Brush& brush) {
  if (brush.hollow) return;
  RECT target = canvas.ToSurface(logical);
  if (brush.pattern && canvas.scale() > 1)
    FillPattern(canvas.surface, canvas.clip, target, Enlarged(*brush.pattern, canvas.scale()),
                canvas.dc.origin);
  else if (brush.pattern)
    FillPattern(canvas.surface, canvas.clip, target, *brush.pattern, canvas.dc.origin);
  else
    FillSolid(canvas.surface, canvas.clip, target, ToPixel(brush.colour));
}

}  // namespace gdi
