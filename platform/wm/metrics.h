// The device's system metrics in the screen's pixels, as the window manager and the device's
// own code use them; GetSystemMetrics gives a scaled program the 240 x 320 device's values.
#pragma once

namespace gdi {
class Gdi;
}

namespace wm {

// 0 for an index the device does not know.
int DeviceMetric(const gdi::Gdi& gdi, int index);

}  // namespace wm
