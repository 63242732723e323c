// \Windows\ctlpnl.exe, the control panel. The command line "cplmain.cpl,PAGE,TAB" opens page
// PAGE: its window is titled by the page's name and shows the name and the tab. No command line,
// another applet or a page that does not exist shows the list of pages, titled "Settings".
// Like the device's other single-instance programs it runs once: a second start brings the
// running window forward on the page it names, and ends.
#pragma once
#include <string>

#include "kernel/kernel.h"

namespace programs {

// What a command line asks for: page -1 is the list of pages.
struct ControlPanelView {
  int page = -1;
  int tab = 0;
  bool operator==(const ControlPanelView&) const = default;
};

// Reads "cplmain.cpl,PAGE,TAB" (TAB may be left off); the list for anything else.
ControlPanelView ParseControlPanelCommand(const std::u16string& command_line);

// Starts the control panel as the calling process: opens its window, or hands the view to the
// one already running and ends.
void StartControlPanel(kernel::Kernel& kernel, kernel::Process& process, RECT rect);

}  // namespace programs
