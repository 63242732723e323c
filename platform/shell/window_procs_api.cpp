// The shell's window procedures: each hands the message to the part of the current device's
// shell that owns the window.
#include "device/device.h"
#include "shell/shell.h"
#include "shell/window_procs.h"

namespace shell {

namespace {
// Looked up again on every message, not kept, so each message goes to the shell of whichever
// device is current when it arrives.
Shell& DeviceShell() {
  return device::Device::Current().shell();
}
}  // namespace

LRESULT CALLBACK TitleBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DeviceShell().title_bar().OnMessage(window, message, wParam, lParam);
}

// The menu bar, popup menu and message box go through free functions given the whole shell, while
// the title bar, bubble and input panel each go to their own part's OnMessage.
LRESULT CALLBACK MenuBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return MenuBarMessage(DeviceShell(), window, message, wParam, lParam);
}

LRESULT CALLBACK PopupMenuProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return PopupMenuMessage(DeviceShell(), window, message, wParam, lParam);
}

LRESULT CALLBACK MessageBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return MessageBoxMessage(DeviceShell(), window, message, wParam, lParam);
}

LRESULT CALLBACK BubbleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DeviceShell().bubble().OnMessage(window, message, wParam, lParam);
}

LRESULT CALLBACK InputPanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DeviceShell().input_panel().OnMessage(window, message, wParam, lParam);
}

}  // namespace shell
