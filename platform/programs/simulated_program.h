// Programs of the device image other than Velloran: each makes the windows its description
// names, paints its title, and closes when asked unless its description says it refuses. The
// shell program owns the Today screen's window. They call only the platform's API; the kernel
// starts them through the starter registered here and pumps them with the step it returns.
// They read documents through the reader the device gives them, not through the file API (but
// for a help page tapped in the help viewer's contents, which the viewer opens itself).
#pragma once
#include "kernel/kernel.h"
#include "programs/help_viewer.h"

namespace programs {

// The Today screen's window class, owned by the shell program.
inline constexpr char16_t kDesktopClass[] = u"DesktopExplorerWindow";

// The window classes of the help viewer and of Internet Explorer, which show more than their
// title.
inline constexpr char16_t kHelpViewerClass[] = u"PegHelp";
inline constexpr char16_t kBrowserClass[] = u"IExplore";

// Tells the kernel how a simulated process starts (made when the device is); `read` gives
// them the device's files.
void RegisterSimulatedPrograms(kernel::Kernel& kernel, DocumentReader read);

}  // namespace programs
