// The runner's window: the device's screen in an SDL2 window on real time. The left mouse
// button is the stylus (released within 0.5 s: a tap; still down at 0.5 s: a tap-and-hold), the
// right button a tap-and-hold at once, the wheel scrolls the window under the pointer; the
// arrows, Enter, Escape, Backspace, Tab and typed characters are the device's keys, F12 is the
// power button. The device clock follows real time, so timers fire as on a device; while
// nothing happens the window sleeps until the next event or device timer and shows a frame only
// when the screen changed. Closing the window ends the device as if its battery were pulled.
#pragma once
#include <ostream>

#include "device/device.h"
#include "pocketpc/image_lock.h"

namespace pocketpc {

inline constexpr char kWindowTitle[] = "Pocket PC - Velloran";
inline constexpr char kNoDisplayMessage[] = "No display: run with --headless (see README.md)";

// True when the environment names a display (DISPLAY or WAYLAND_DISPLAY).
bool DisplayNamed();

// Runs on the image folder the lock holds. Returns the exit code: 0 once the window is closed;
// 1 after kNoDisplayMessage when no display is named, after a line naming the display when
// none answers there, or after a message when Velloran cannot be started. A scale at which the
// window would not fit the desktop is lowered, said in one line on `err`.
int RunWindow(const device::Options& device_options, int scale, ImageLock lock, std::ostream& err);

}  // namespace pocketpc
