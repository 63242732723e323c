// The object behind an HIMAGELIST: a row of images of one size, each holding the pixels of the
// icon it was made from (shared, as they never change), so that the caller may destroy that
// icon at once.
// Unlike the device: every image keeps its colours and alpha whatever ILC_ colour depth was
// asked for, and is scaled to the list's size when drawn rather than when added.
#pragma once
#include <cstdint>
#include <vector>

#include "gdi/objects.h"
#include "kernel/handles.h"
#include <windows.h>

namespace gdi {

struct ImageList : kernel::Object {
  static constexpr kernel::ObjectType kType = kernel::ObjectType::ImageList;
  ImageList() : Object(kType) {}

  struct Image {
    int width = 0;
    int height = 0;
    IconPixels argb;  // never null
  };

  int width = 0;  // the size every image is drawn at
  int height = 0;
  UINT flags = 0;
  std::vector<Image> images;

  bool Has(int index) const { return index >= 0 && index < static_cast<int>(images.size()); }
};

}  // namespace gdi
