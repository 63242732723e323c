// The dialog manager and the controls programs use: the system classes "Dialog", "STATIC",
// "BUTTON" and "EDIT", registered for every process when the device is made, and the common
// control classes that InitCommonControlsEx offers.
#pragma once
#include <windows.h>

#include "kernel/result.h"

namespace kernel {
class Kernel;
}
namespace gdi {
class Gdi;
}
namespace wm {
class WindowManager;
}

namespace controls {

struct DialogTemplate;

class Controls {
 public:
  // The controls are windows of the window manager; a dialog is made for the kernel's calling
  // process and laid out on the gdi's screen.
  Controls(kernel::Kernel& kernel, gdi::Gdi& gdi, wm::WindowManager& wm);
  ~Controls();
  Controls(const Controls&) = delete;
  Controls& operator=(const Controls&) = delete;

  // The controls of the current device. The system classes' procedures are plain function
  // pointers that a program's call (DispatchMessageW, SendMessageW, CallWindowProcW) enters with
  // a window alone: they find the window manager here, where the API finds its device
  // (controls_api.cpp).
  static Controls& Live();

  wm::WindowManager& wm() const { return wm_; }
  gdi::Gdi& gdi() const { return gdi_; }

  // The common control classes a program asks for (ICC_ bits); false for classes the device
  // does not have.
  bool InitCommonControls(DWORD classes);

  // Makes a dialog and its controls from a template for the calling process and runs
  // WM_INITDIALOG (dialog_create.cpp). Fails with the reason when a control cannot be made;
  // the dialog procedure then never sees a message. A dialog its procedure destroyed gives
  // null and no reason.
  kernel::Result<HWND> CreateDialogFromTemplate(const DialogTemplate& t, HINSTANCE instance,
                                                HWND owner, DLGPROC proc, LPARAM param);

 private:
  kernel::Kernel& kernel_;
  gdi::Gdi& gdi_;
  wm::WindowManager& wm_;
};

}  // namespace controls
