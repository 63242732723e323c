// The system colours and their shared brushes.
#include "gdi/api_common.h"
#include "gdi/sys_colors.h"

DWORD GetSysColor(int index) {
  return kernel::Guarded<DWORD>(0, [&] { return gdi::SysColor(gdi::SysColorIndex(index)); });
}

HBRUSH GetSysColorBrush(int index) {
  return kernel::Guarded<HBRUSH>(nullptr, [&]() -> HBRUSH {
    int i = gdi::SysColorIndex(index);
    return i < 0 ? nullptr : gdi::TheGdi().SysColorBrush(i);
  });
}
