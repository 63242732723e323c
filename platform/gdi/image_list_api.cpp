// The image list's API entries. A list lives in the handle table like every GDI object, so a
// destroyed or made-up HIMAGELIST is refused, and the state dump counts the live ones.
#include <commctrl.h>

#include "gdi/api_common.h"
#include "gdi/image_list.h"

using namespace gdi;

namespace {

constexpr int kLargestImageListSide = 4096;

ImageList& RequireList(HIMAGELIST list) {
  return RequireObject<ImageList>(list);
}

ImageList::Image CopyOf(const Icon& icon) {
  return ImageList::Image{icon.width, icon.height, icon.argb};
}

ImageMode ImageListModeOf(UINT style) {
  if (style & ILD_MASK) return ImageMode::Mask;
  return style & ILD_IMAGE ? ImageMode::Opaque : ImageMode::Blend;
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
  return kernel::Guarded<HIMAGELIST>(nullptr, [&] {
    if (cx <= 0 || cy <= 0 || cx > kLargestImageListSide || cy > kLargestImageListSide)
      kernel::Refuse(ERROR_INVALID_PARAMETER);
    auto list = std::make_unique<ImageList>();
    list->width = cx;
    list->height = cy;
    list->flags = flags;
    return kernel::FromValue<HIMAGELIST>(AddOwned(std::move(list)));
  });
}

BOOL ImageList_Destroy(HIMAGELIST list) {
  return kernel::Guarded<BOOL>(FALSE, [&] {
    RequireList(list);
    Handles().Remove(kernel::ToValue(list));
    return TRUE;
  });
}

int ImageList_ReplaceIcon(HIMAGELIST list, int i, HICON icon) {
  return kernel::Guarded<int>(-1, [&] {
    ImageList& images = RequireList(list);
    const Icon& source = RequireObject<Icon>(icon);
    if (i == -1) {
      images.images.push_back(CopyOf(source));
      return static_cast<int>(images.images.size()) - 1;
    }
    if (!images.Has(i)) kernel::Refuse(ERROR_INVALID_PARAMETER);
    images.images[static_cast<size_t>(i)] = CopyOf(source);
    return i;
  });
}

BOOL ImageList_Remove(HIMAGELIST list, int i) {
  return kernel::Guarded<BOOL>(FALSE, [&] {
    ImageList& images = RequireList(list);
    if (i == -1) {
      images.images.clear();
      return TRUE;
    }
    if (!images.Has(i)) kernel::Refuse(ERROR_INVALID_PARAMETER);
    images.images.erase(images.images.begin() + i);
    return TRUE;
  });
}

int ImageList_GetImageCount(HIMAGELIST list) {
  return kernel::Guarded<int>(0, [&] { return static_cast<int>(RequireList(list).images.size()); });
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
  return kernel::Guarded<BOOL>(FALSE, [&] {
    const ImageList& images = RequireList(list);
    if (!cx || !cy) kernel::Refuse(ERROR_INVALID_PARAMETER);
    *cx = images.width;
    *cy = images.height;
    return TRUE;
  });
}

BOOL ImageList_Draw(HIMAGELIST list, int i, HDC dc, int x, int y, UINT style) {
  return kernel::Guarded<BOOL>(FALSE, [&] {
    const ImageList& images = RequireList(list);
    Canvas canvas = OpenCanvas(dc);
    if (!images.Has(i)) kernel::Refuse(ERROR_INVALID_PARAMETER);
    const ImageList::Image& image = images.images[static_cast<size_t>(i)];
    RECT r = Far(RECT{x, y, Far(int64_t{x} + images.width), Far(int64_t{y} + images.height)});
    DrawImage(canvas.surface, canvas.clip, canvas.ToSurface(r), image.width, image.height,
              image.argb->data(), ImageListModeOf(style));
    canvas.Record(DrawOp{.op = "ImageList_Draw", .rect = r, .flags = style, .image = i});
    return TRUE;
  });
}

HICON ImageList_GetIcon(HIMAGELIST list, int i, UINT) {
  return kernel::Guarded<HICON>(nullptr, [&] {
    const ImageList& images = RequireList(list);
    if (!images.Has(i)) kernel::Refuse(ERROR_INVALID_PARAMETER);
    auto icon = std::make_unique<Icon>();
    icon->width = images.images[static_cast<size_t>(i)].width;
    icon->height = images.images[static_cast<size_t>(i)].height;
    icon->argb = images.images[static_cast<size_t>(i)].argb;
    return kernel::FromValue<HICON>(AddOwned(std::move(icon)));
  });
}
