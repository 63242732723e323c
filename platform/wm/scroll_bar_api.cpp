// The scroll bar's geometry with the current device's bar width, for callers that do not hold
// the gdi.
#include "wm/api_common.h"
#include "wm/metrics.h"
#include "wm/scroll_bar.h"

namespace wm {

ScrollBarParts VerticalBarParts(const Window& window) {
  return VerticalBarParts(window, DeviceMetric(Dev().gdi(), SM_CXVSCROLL));
}

std::vector<WPARAM> VerticalBarTap(const Window& window, POINT screen) {
  return VerticalBarTap(window, screen, DeviceMetric(Dev().gdi(), SM_CXVSCROLL));
}

}  // namespace wm
