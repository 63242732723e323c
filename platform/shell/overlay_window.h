// The shell's windows that float over every program without taking the activation: popup
// menus and the input panel.
#pragma once
#include <windows.h>

namespace wm {
class WindowManager;
}

namespace shell {

// A visible topmost popup window of class `class_name` for the process `pid`, at a screen
// rectangle; it is never activated.
HWND MakeOverlayWindow(wm::WindowManager& wm, const RECT& rect, const char16_t* class_name,
                       DWORD pid);

}  // namespace shell
