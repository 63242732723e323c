// Icons and bitmaps loaded from resources and turned into the gdi's objects.
#include "gdi/api_common.h"
#include "gdi/objects_api.h"
#include "resource_loader/api_common.h"
#include "resource_loader/dib.h"

namespace {

using kernel::Refuse;

// The decoded image of a resource; one that does not decode fails the call.
res::Pixels RequirePixels(std::optional<res::Pixels> pixels) {
  if (!pixels) Refuse(ERROR_BAD_FORMAT);
  return std::move(*pixels);
}

// An icon of a group resource at cx x cy (0: the chosen image's own size), picking the image
// closest to the size asked for, or to the default icon size when none is asked for. Icons
// loaded again at the same size share the module's kept picture.
HICON LoadIconResource(HINSTANCE instance, LPCWSTR name, int cx, int cy) {
  const res::Lookup group = res::RequireResource(instance, name, RT_GROUP_ICON);
  const int want_cx = cx != 0 ? cx : GetSystemMetrics(SM_CXICON);
  const int want_cy = cy != 0 ? cy : GetSystemMetrics(SM_CYICON);
  const res::KeptIconPicture& picture =
      res::Dev().resources().PictureOfGroup(group, want_cx, want_cy, cx, cy);
  if (!picture.argb) Refuse(picture.error);
  return gdi::CreateIconSharingPixels(picture.width, picture.height, picture.argb);
}

HBITMAP LoadBitmapResource(HINSTANCE instance, LPCWSTR name, int cx, int cy) {
  const res::Lookup found = res::RequireResource(instance, name, RT_BITMAP);
  const res::Pixels pixels = RequirePixels(res::DecodeBitmap(found.entry->data));
  const res::Pixels sized =
      res::Resized(pixels, cx != 0 ? cx : pixels.width, cy != 0 ? cy : pixels.height);
  return gdi::CreateBitmapFromPixels(sized.width, sized.height, sized.argb.data());
}

}  // namespace

HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT /*flags*/) {
  return kernel::Guarded<HANDLE>(nullptr, [&]() -> HANDLE {
    // A null instance names the system's own images, which the stand-in does not carry.
    if (instance == nullptr) Refuse(ERROR_RESOURCE_NAME_NOT_FOUND);
    if (name == nullptr || cx < 0 || cy < 0 || cx > res::kMaxImageSide || cy > res::kMaxImageSide)
      Refuse(ERROR_INVALID_PARAMETER);
    switch (type) {
      case IMAGE_ICON: return LoadIconResource(instance, name, cx, cy);
      case IMAGE_BITMAP: return LoadBitmapResource(instance, name, cx, cy);
      case IMAGE_CURSOR: Refuse(ERROR_NOT_SUPPORTED);
      default: Refuse(ERROR_INVALID_PARAMETER);
    }
  });
}

// The icon size is the caller's own (halved for a scaled program), so it is asked for before the
// guard marks the code that runs as the device's.
HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
  return kernel::Guarded<HICON>(nullptr, [&] {
    // The icon's size is the one the calling program sees, and it asks for the image as that
    // program would: a scaled program gets its own (halved) metrics.
    kernel::CodeScaleScope as_caller(gdi::CallerScale());
    const int cx = GetSystemMetrics(SM_CXICON);
    const int cy = GetSystemMetrics(SM_CYICON);
    return static_cast<HICON>(LoadImageW(instance, name, IMAGE_ICON, cx, cy, LR_DEFAULTCOLOR));
  });
}

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
  return kernel::Guarded<HBITMAP>(nullptr, [&] {
    return static_cast<HBITMAP>(LoadImageW(instance, name, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
  });
}
