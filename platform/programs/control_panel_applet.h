// The device's applet library cplmain.cpl: its one export "CPlApplet" answers the messages of
// <cpl.h> for the control panel's pages (control_panel_pages.h) and opens a page by starting
// \Windows\ctlpnl.exe with the command line "cplmain.cpl,PAGE,0".
// Stand-in: pages come without icons (hIcon 0), and CPL_INQUIRE (resource numbers) is refused.
// Stand-in: CPL_DBLCLK for a page that does not exist starts nothing and answers nonzero.
#pragma once
#include <windows.h>

#include "kernel/kernel.h"

namespace programs {

inline constexpr char16_t kControlPanelLibrary[] = u"cplmain.cpl";
inline constexpr char16_t kControlPanelProgram[] = u"\\Windows\\ctlpnl.exe";

// What the applet answers when it refuses a message.
inline constexpr LONG kAppletRefused = 1;

// The exported entry: answers one message through the API guard, so that nothing the applet
// meets reaches the program that called it as an exception.
LONG APIENTRY ControlPanelApplet(HWND window, UINT message, LPARAM page, LPARAM record);
// The answer to one message, for the entry.
LONG AnswerAppletMessage(UINT message, LPARAM page, LPARAM record);

// Adds cplmain.cpl to the libraries the kernel's LoadLibraryW finds (made when the device is).
void RegisterControlPanelLibrary(kernel::Kernel& kernel);

}  // namespace programs
