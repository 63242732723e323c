#include "wm/metrics.h"

#include <algorithm>

#include "gdi/gdi.h"

namespace wm {

int DeviceMetric(const gdi::Gdi& gdi, int index) {
  // A VGA screen (480 pixels or more across its narrow side) doubles every element.
  int scale = std::min(gdi.width(), gdi.height()) >= 480 ? 2 : 1;
  switch (index) {
    case SM_CXSCREEN: return gdi.width();
    case SM_CYSCREEN: return gdi.height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 13 * scale;
    case SM_CYCAPTION:
    case SM_CYMENU: return 26 * scale;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 0;
    case SM_CXICON:
    case SM_CYICON: return 32 * scale;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16 * scale;
    default: return 0;
  }
}

}  // namespace wm
