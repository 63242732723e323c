// ExtractIconExW and SHGetFileInfo: the icons the shell gives files.
#include <shellapi.h>

#include "device/device.h"
#include "file_icons/file_icons.h"
#include "kernel/api_guard.h"

namespace {
icons::FileIconCache& DeviceFileIcons() {
  return device::Device::Current().file_icons();
}
}  // namespace

UINT ExtractIconExW(LPCWSTR file, int iconIndex, HICON* largeIcons, HICON* smallIcons, UINT slots) {
  return kernel::Guarded(0u, [&]() -> UINT {
    if (largeIcons) *largeIcons = nullptr;
    if (smallIcons) *smallIcons = nullptr;
    if (!file) return 0;
    icons::FileIconCache& cache = DeviceFileIcons();
    const UINT count = cache.ProgramIconCount(file);
    // Index -1 without buffers asks how many icons the file holds.
    if (iconIndex == -1 && !largeIcons && !smallIcons) return count;
    if (iconIndex < 0 || (!largeIcons && !smallIcons)) return 0;
    // Icons from the index on, one to each slot of the buffers given, as far as the file has them.
    UINT extracted = 0;
    for (UINT index = static_cast<UINT>(iconIndex); extracted < slots && index < count; ++index) {
      if (largeIcons)
        largeIcons[extracted] = cache.ProgramIcon(file, index, icons::IconSize::Large);
      if (smallIcons)
        smallIcons[extracted] = cache.ProgramIcon(file, index, icons::IconSize::Small);
      ++extracted;
    }
    return extracted;
  });
}

DWORD_PTR SHGetFileInfo(LPCWSTR path, DWORD, SHFILEINFO* info, UINT infoSize, UINT flags) {
  return kernel::Guarded(DWORD_PTR{0}, [&]() -> DWORD_PTR {
    if (!path || !info || infoSize < sizeof(SHFILEINFO)) return 0;
    if (!(flags & SHGFI_ICON)) return 0;
    info->hIcon = nullptr;
    icons::IconSize size =
        (flags & SHGFI_SMALLICON) ? icons::IconSize::Small : icons::IconSize::Large;
    info->hIcon = DeviceFileIcons().IconFor(path, size);
    info->iIcon = 0;
    return info->hIcon ? 1 : 0;
  });
}
