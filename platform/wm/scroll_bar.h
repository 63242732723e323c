#pragma once
#include <windows.h>

namespace device {
class Device;
}

namespace wm {

void PaintScrollBar(device::Device& device, HWND window);

}  // namespace wm
