// The applet library's exported entry, where a program calls into the device's code.
#include "kernel/api_guard.h"
#include "programs/control_panel_applet.h"

namespace programs {

LONG APIENTRY ControlPanelApplet(HWND, UINT message, LPARAM page, LPARAM record) {
  return kernel::Guarded<LONG>(kAppletRefused,
                               [&] { return AnswerAppletMessage(message, page, record); });
}

}  // namespace programs
