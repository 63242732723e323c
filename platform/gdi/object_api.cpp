// Brushes, pens, fonts, bitmaps and icons: making them, selecting them into a DC, asking about
// them and deleting them.
#include <algorithm>
#include <cstring>

#include "gdi/api_common.h"
#include "gdi/objects_api.h"

using namespace gdi;

namespace {

constexpr int kLargestBitmapSide = 4096;

bool SizeAllowed(int width, int height) {
  return width > 0 && height > 0 && width <= kLargestBitmapSide && height <= kLargestBitmapSide;
}

template <class T>
HGDIOBJ Add(std::unique_ptr<T> object) {
  return kernel::FromValue<HGDIOBJ>(AddOwned(std::move(object)));
}

// Swaps the DC's selection of one kind for a new object and gives back the one it held.
template <class H>
HGDIOBJ Swap(H& slot, HGDIOBJ object) {
  H previous = slot;
  slot = static_cast<H>(object);
  return previous;
}

HGDIOBJ SelectBitmap(DeviceContext& dc, HGDIOBJ object, const Bitmap& bitmap) {
  // A bitmap belongs to one memory DC at a time; only stock bitmaps are shared.
  if (dc.kind != DeviceContext::Kind::Memory ||
      (!bitmap.stock && dc.bitmap != object && IsSelected(bitmap.handle)))
    kernel::Refuse(ERROR_INVALID_PARAMETER);
  return Swap(dc.bitmap, object);
}

int CopyOut(const void* data, int size, int buffer_size, void* buffer) {
  if (!buffer) return size;
  if (buffer_size <= 0) return 0;
  int n = std::min(size, buffer_size);
  std::memcpy(buffer, data, static_cast<size_t>(n));
  return n;
}

}  // namespace

namespace gdi {

HICON CreateIconFromPixels(int width, int height, const uint32_t* argb) {
  if (!argb || !SizeAllowed(width, height)) return nullptr;
  return CreateIconSharingPixels(width, height,
                                 std::make_shared<const std::vector<uint32_t>>(
                                     argb, argb + static_cast<size_t>(width) * height));
}

HICON CreateIconSharingPixels(int width, int height, IconPixels argb) {
  if (!argb || !SizeAllowed(width, height) ||
      argb->size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    return nullptr;
  auto icon = std::make_unique<Icon>();
  icon->width = width;
  icon->height = height;
  icon->argb = std::move(argb);
  return kernel::FromValue<HICON>(AddOwned(std::move(icon)));
}

HBITMAP CreateBitmapFromPixels(int width, int height, const uint32_t* rgb) {
  if (!rgb || !SizeAllowed(width, height)) return nullptr;
  auto bitmap = std::make_unique<Bitmap>();
  bitmap->surface = Surface(width, height);
  std::transform(rgb, rgb + bitmap->surface.pixels.size(), bitmap->surface.pixels.begin(),
                 [](uint32_t p) { return p & 0xFFFFFF; });
  return static_cast<HBITMAP>(Add(std::move(bitmap)));
}

}  // namespace gdi

HBRUSH CreateSolidBrush(COLORREF colour) {
  return kernel::Guarded<HBRUSH>(nullptr, [&]() -> HBRUSH {
    auto brush = std::make_unique<Brush>();
    brush->colour = colour & 0xFFFFFF;
    return static_cast<HBRUSH>(Add(std::move(brush)));
  });
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  return kernel::Guarded<HBRUSH>(nullptr, [&]() -> HBRUSH {
    const Bitmap* source = &RequireObject<Bitmap>(bitmap);
    // The pattern is a copy: the bitmap may be deleted as soon as the brush exists.
    auto brush = std::make_unique<Brush>();
    brush->pattern = source->surface;
    return static_cast<HBRUSH>(Add(std::move(brush)));
  });
}

HPEN CreatePen(int style, int width, COLORREF colour) {
  return kernel::Guarded<HPEN>(nullptr, [&]() -> HPEN {
    auto pen = std::make_unique<Pen>();
    pen->hollow = style == PS_NULL;
    pen->width = std::clamp(width, 1, 64);
    pen->colour = colour & 0xFFFFFF;
    return static_cast<HPEN>(Add(std::move(pen)));
  });
}

HFONT CreateFontIndirectW(const LOGFONTW* description) {
  return kernel::Guarded<HFONT>(nullptr, [&]() -> HFONT {
    if (!description) kernel::Refuse(ERROR_INVALID_PARAMETER);
    auto font = std::make_unique<Font>();
    font->description = *description;
    font->key = KeyFor(*description);
    font->underline = description->lfUnderline != 0;
    font->scale = CallerScale();
    return static_cast<HFONT>(Add(std::move(font)));
  });
}

HGDIOBJ GetStockObject(int index) {
  return kernel::Guarded<HGDIOBJ>(nullptr, [&] { return TheGdi().StockObject(index); });
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  return kernel::Guarded<HBITMAP>(nullptr, [&]() -> HBITMAP {
    RequireObject<DeviceContext>(dc);
    if (!SizeAllowed(width, height)) kernel::Refuse(ERROR_INVALID_PARAMETER);
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->surface = Surface(width, height);
    return static_cast<HBITMAP>(Add(std::move(bitmap)));
  });
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  return kernel::Guarded<HGDIOBJ>(nullptr, [&]() -> HGDIOBJ {
    DeviceContext* dc = &RequireObject<DeviceContext>(hdc);
    kernel::Object* found = Handles().Find(kernel::ToValue(object));
    switch (found ? found->type : kernel::ObjectType{}) {
      case kernel::ObjectType::Brush: return Swap(dc->brush, object);
      case kernel::ObjectType::Pen: return Swap(dc->pen, object);
      case kernel::ObjectType::Font: return Swap(dc->font, object);
      case kernel::ObjectType::Bitmap:
        return SelectBitmap(*dc, object, *static_cast<Bitmap*>(found));
      default: kernel::Refuse(ERROR_INVALID_HANDLE);
    }
  });
}

BOOL DeleteObject(HGDIOBJ object) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    kernel::Object* found = Handles().Find(kernel::ToValue(object));
    switch (found ? found->type : kernel::ObjectType{}) {
      case kernel::ObjectType::Brush:
      case kernel::ObjectType::Pen:
      case kernel::ObjectType::Font:
      case kernel::ObjectType::Bitmap: break;
      default: kernel::Refuse(ERROR_INVALID_HANDLE);
    }
    if (static_cast<GdiObject*>(found)->stock) return TRUE;  // stock objects are never destroyed
    // The device refuses to delete an object that a DC still holds.
    if (IsSelected(found->handle)) return FALSE;
    Handles().Remove(found->handle);
    return TRUE;
  });
}

int GetObjectW(HGDIOBJ object, int size, LPVOID buffer) {
  return kernel::Guarded<int>(0, [&]() -> int {
    kernel::Object* found = Handles().Find(kernel::ToValue(object));
    if (!found) kernel::Refuse(ERROR_INVALID_HANDLE);
    if (found->type == kernel::ObjectType::Bitmap) {
      const Surface& s = static_cast<Bitmap*>(found)->surface;
      BITMAP info{0, s.width, s.height, s.width * 4, 1, 32, nullptr};
      return CopyOut(&info, sizeof(info), size, buffer);
    }
    if (found->type == kernel::ObjectType::Font) {
      const LOGFONTW& description = static_cast<Font*>(found)->description;
      return CopyOut(&description, sizeof(description), size, buffer);
    }
    return 0;
  });
}

BOOL DestroyIcon(HICON icon) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    RequireObject<Icon>(icon);
    Handles().Remove(kernel::ToValue(icon));
    return TRUE;
  });
}
