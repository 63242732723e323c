// Programs of the device image other than Velloran: each makes the windows its description
// names, paints its title, and closes when asked unless its description says it refuses. The
// shell program owns the Today screen's window. They call only the platform's API; the kernel
// starts them through the starter registered here and pumps them with the step it returns.
#pragma once
#include "kernel/kernel.h"

namespace programs {

// The Today screen's window class, owned by the shell program.
inline constexpr char16_t kDesktopClass[] = u"DesktopExplorerWindow";

// Tells the kernel how a simulated process starts (made when the device is).
void RegisterSimulatedPrograms(kernel::Kernel& kernel);

}  // namespace programs
