// Programs of the device image other than Velloran: each makes the windows its description
// names, paints its title, and closes when asked unless its description says it refuses.
// The shell program owns the Today screen's window.
#pragma once
#include "kernel/kernel.h"

namespace device {
class Device;
}

namespace kernel {

void StartSimulatedProgram(device::Device& device, Process& process);

// The Today screen's window class, owned by the shell.
inline constexpr char16_t kDesktopClass[] = u"DesktopExplorerWindow";

}  // namespace kernel
