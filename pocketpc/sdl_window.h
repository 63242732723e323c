// The runner's window: the device's screen in an SDL2 window on real time. The mouse is the
// stylus (released within 0.5 s: a tap; still down at 0.5 s: a tap-and-hold), the arrows,
// Enter, Escape, Backspace, Tab and typed characters are the device's keys, F12 is the power
// button. Each frame moves the device clock on by the real time that passed, so timers fire as
// on a device. Closing the window ends the device as if its battery were pulled.
#pragma once
#include <ostream>

#include "device/device.h"

namespace pocketpc {

inline constexpr char kWindowTitle[] = "Pocket PC - Velloran";
inline constexpr char kNoDisplayMessage[] = "No display: run with --headless (see README.md)";

// True when the environment names a display (DISPLAY or WAYLAND_DISPLAY).
bool DisplayNamed();

// Returns the exit code: 0 once the window is closed; 1 after kNoDisplayMessage when there is
// no display, or after a message when Velloran cannot be started.
int RunWindow(const device::Options& device_options, int scale, std::ostream& err);

}  // namespace pocketpc
