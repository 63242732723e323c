// Icons and bitmaps loaded from resources and turned into the gdi's objects.
#include <exception>

#include "gdi/objects_api.h"
#include "resource_loader/api_common.h"
#include "resource_loader/dib.h"
#include "resource_loader/icon_group.h"

namespace {

using res::Kern;

// An icon of a group resource at cx x cy (0: the chosen image's own size), picking the image
// closest to the size asked for, or to the default icon size when none is asked for.
HICON LoadIconResource(HINSTANCE instance, LPCWSTR name, int cx, int cy) {
  const res::Lookup group = res::FindForApi(instance, name, RT_GROUP_ICON);
  if (!group) return nullptr;
  const std::vector<res::IconGroupEntry> entries = res::ParseIconGroup(group.entry->data);
  const int want_cx = cx != 0 ? cx : GetSystemMetrics(SM_CXICON);
  const int want_cy = cy != 0 ? cy : GetSystemMetrics(SM_CYICON);
  const res::IconGroupEntry* chosen = res::ChooseIconEntry(entries, want_cx, want_cy);
  if (chosen == nullptr) {
    Kern().set_last_error(ERROR_BAD_FORMAT);
    return nullptr;
  }
  const res::Lookup image =
      res::FindForApi(group.module, MAKEINTRESOURCE(chosen->icon_id), RT_ICON);
  if (!image) return nullptr;
  std::optional<res::Pixels> pixels = res::DecodeIconImage(image.entry->data);
  if (!pixels) {
    Kern().set_last_error(ERROR_BAD_FORMAT);
    return nullptr;
  }
  const res::Pixels sized =
      res::Resized(*pixels, cx != 0 ? cx : pixels->width, cy != 0 ? cy : pixels->height);
  return gdi::CreateIconFromPixels(sized.width, sized.height, sized.argb.data());
}

HBITMAP LoadBitmapResource(HINSTANCE instance, LPCWSTR name, int cx, int cy) {
  const res::Lookup found = res::FindForApi(instance, name, RT_BITMAP);
  if (!found) return nullptr;
  std::optional<res::Pixels> pixels = res::DecodeBitmap(found.entry->data);
  if (!pixels) {
    Kern().set_last_error(ERROR_BAD_FORMAT);
    return nullptr;
  }
  const res::Pixels sized =
      res::Resized(*pixels, cx != 0 ? cx : pixels->width, cy != 0 ? cy : pixels->height);
  return gdi::CreateBitmapFromPixels(sized.width, sized.height, sized.argb.data());
}

}  // namespace

HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT /*flags*/) {
  // A null instance names the system's own images, which the stand-in does not carry.
  if (instance == nullptr) {
    Kern().set_last_error(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  if (name == nullptr || cx < 0 || cy < 0 || cx > res::kMaxImageSide || cy > res::kMaxImageSide) {
    Kern().set_last_error(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  try {
    switch (type) {
      case IMAGE_ICON: return LoadIconResource(instance, name, cx, cy);
      case IMAGE_BITMAP: return LoadBitmapResource(instance, name, cx, cy);
      case IMAGE_CURSOR: Kern().set_last_error(ERROR_NOT_SUPPORTED); return nullptr;
      default: Kern().set_last_error(ERROR_INVALID_PARAMETER); return nullptr;
    }
  } catch (const std::exception&) {
    Kern().set_last_error(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
  return static_cast<HICON>(LoadImageW(instance, name, IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                       GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
}

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
  return static_cast<HBITMAP>(LoadImageW(instance, name, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}
