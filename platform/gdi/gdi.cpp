#include "gdi/gdi.h"

#include <memory>

#include "gdi/objects.h"
#include "gdi/sys_colors.h"
#include "kernel/kernel.h"

#ifndef DEJAVU_FONT_DIR
#define DEJAVU_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif
#ifndef TAHOMA_FONT_DIR
#define TAHOMA_FONT_DIR "/usr/share/wine/fonts"
#endif

namespace gdi {

namespace {

// The device's system font: a bold sans serif about 12 pixels high.
LOGFONTW SystemFontDescription() {
  LOGFONTW font{};
  font.lfHeight = -12;
  font.lfWeight = FW_BOLD;
  font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  return font;
}

template <class T>
HGDIOBJ AddStock(kernel::HandleTable& handles, std::unique_ptr<T> object) {
  object->stock = true;
  return kernel::FromValue<HGDIOBJ>(handles.Add(std::move(object)));
}

std::unique_ptr<Brush> SolidBrush(COLORREF colour) {
  auto brush = std::make_unique<Brush>();
  brush->colour = colour;
  return brush;
}

std::unique_ptr<Pen> SolidPen(COLORREF colour, bool hollow = false) {
  auto pen = std::make_unique<Pen>();
  pen->colour = colour;
  pen->hollow = hollow;
  return pen;
}

}  // namespace

FontFolders DeviceFontFolders() {
  return FontFolders{DEJAVU_FONT_DIR, TAHOMA_FONT_DIR};
}

Gdi::Gdi(kernel::Kernel& kernel, int width, int height)
    : kernel_(kernel),
      handles_(kernel.handles()),
      screen_(std::max(width, 1), std::max(height, 1)),
      fonts_(DeviceFontFolders()) {
  MakeStockObjects();
}

Gdi::~Gdi() = default;

uint32_t Gdi::AddOwned(std::unique_ptr<kernel::Object> object) {
  object->owner = kernel_.CurrentPid();
  return handles_.Add(std::move(object));
}

void Gdi::MakeStockObjects() {
  kernel::HandleTable& handles = handles_;
  stock_[WHITE_BRUSH] = AddStock(handles, SolidBrush(RGB(255, 255, 255)));
  stock_[LTGRAY_BRUSH] = AddStock(handles, SolidBrush(RGB(192, 192, 192)));
  stock_[GRAY_BRUSH] = AddStock(handles, SolidBrush(RGB(128, 128, 128)));
  stock_[DKGRAY_BRUSH] = AddStock(handles, SolidBrush(RGB(64, 64, 64)));
  stock_[BLACK_BRUSH] = AddStock(handles, SolidBrush(RGB(0, 0, 0)));
  auto hollow = SolidBrush(0);
  hollow->hollow = true;
  stock_[NULL_BRUSH] = AddStock(handles, std::move(hollow));
  stock_[WHITE_PEN] = AddStock(handles, SolidPen(RGB(255, 255, 255)));
  stock_[BLACK_PEN] = AddStock(handles, SolidPen(RGB(0, 0, 0)));
  stock_[NULL_PEN] = AddStock(handles, SolidPen(0, true));
  auto font = std::make_unique<Font>();
  font->description = SystemFontDescription();
  font->key = KeyFor(font->description);
  stock_[SYSTEM_FONT] = AddStock(handles, std::move(font));
  auto bitmap = std::make_unique<Bitmap>();
  bitmap->surface = Surface(1, 1);
  default_bitmap_ = static_cast<HBITMAP>(AddStock(handles, std::move(bitmap)));
}

HGDIOBJ Gdi::StockObject(int index) const {
  if (index < 0 || index >= static_cast<int>(stock_.size())) return nullptr;
  return stock_[static_cast<size_t>(index)];
}

HBRUSH Gdi::SysColorBrush(int index) {
  if (index < 0 || index >= C_SYS_COLOR_TYPES) return nullptr;
  HBRUSH& brush = sys_brushes_[static_cast<size_t>(index)];
  if (!brush) brush = static_cast<HBRUSH>(AddStock(handles_, SolidBrush(SysColor(index))));
  return brush;
}

SizedFont& Gdi::FontFor(HFONT font, int dc_scale) {
  kernel::HandleTable& handles = handles_;
  Font* object = handles.Get<Font>(kernel::ToValue(font));
  if (!object) object = handles.Get<Font>(kernel::ToValue(stock_[SYSTEM_FONT]));
  FontKey key = object ? object->key : KeyFor(SystemFontDescription());
  key.height *= object && object->scale ? object->scale : dc_scale;
  return fonts_.Get(key);
}

size_t Gdi::LiveIcons() const {
  return handles_.Count(kernel::ObjectType::Icon);
}

namespace {
size_t CountMade(const kernel::HandleTable& handles, kernel::ObjectType type) {
  size_t n = 0;
  for (kernel::Object* object : handles.All(type))
    if (!static_cast<GdiObject*>(object)->stock) ++n;
  return n;
}
}  // namespace

size_t Gdi::LiveGdiObjects() const {
  const kernel::HandleTable& handles = handles_;
  size_t n = handles.Count(kernel::ObjectType::DeviceContext);
  for (kernel::ObjectType type : {kernel::ObjectType::Brush, kernel::ObjectType::Pen,
                                  kernel::ObjectType::Font, kernel::ObjectType::Bitmap})
    n += CountMade(handles, type);
  return n;
}

nlohmann::json Gdi::DumpObjects() const {
  const kernel::HandleTable& handles = handles_;
  auto count = [&](kernel::ObjectType type) { return CountMade(handles, type); };
  return {{"icons", LiveIcons()},
          {"brushes", count(kernel::ObjectType::Brush)},
          {"pens", count(kernel::ObjectType::Pen)},
          {"fonts", count(kernel::ObjectType::Font)},
          {"bitmaps", count(kernel::ObjectType::Bitmap)},
          {"device_contexts", handles.Count(kernel::ObjectType::DeviceContext)},
          {"image_lists", handles.Count(kernel::ObjectType::ImageList)}};
}

void Gdi::Resize(int width, int height) {
  screen_ = Surface(std::max(width, 1), std::max(height, 1));
  ++changes_;
  resized_hooks_.Run();
}

}  // namespace gdi
