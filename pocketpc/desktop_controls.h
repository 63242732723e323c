// What a person does with the desktop's mouse and keyboard over the runner's window, given to
// the device: the left button is the stylus (released within 0.5 s: a tap; still down at
// 0.5 s: a tap-and-hold), the right button a tap-and-hold at once, the wheel scrolls the window
// under the pointer; the arrows, Enter, Escape, Backspace, Tab and typed characters are the
// device's keys, F12 its power button. Each act lets the device settle. Points are in window
// pixels, `scale` of them to a device pixel.
#pragma once
#include <SDL_keycode.h>

#include <cstdint>
#include <optional>

#include "device/device.h"
#include "pocketpc/stylus.h"

namespace pocketpc {

enum class MouseButton { Left, Right, Other };

class DesktopControls {
 public:
  DesktopControls(device::Device& device, int scale) : device_(device), scale_(scale) {}

  void ButtonDown(MouseButton button, int x, int y, uint64_t now_ms);
  void ButtonUp(MouseButton button, uint64_t now_ms);
  // Notches turned away from the person are positive.
  void Wheel(int x, int y, int notches);
  // A key going down; a key held down repeats as the desktop repeats it, each repeat a press
  // of the device's key (the power button only on its first press).
  void Key(SDL_Keycode key, bool repeat);
  void Text(const char* utf8);
  // Each time the window wakes: the tap-and-hold once the left button has been down 0.5 s.
  void Tick(uint64_t now_ms);
  // How long the window may sleep before Tick has a hold to give; nullopt when none is coming.
  std::optional<uint64_t> HoldDueIn(uint64_t now_ms) const { return stylus_.HoldDueIn(now_ms); }

 private:
  void Apply(StylusAct act);
  void Settle();
  POINT DevicePoint(int x, int y) const { return {x / scale_, y / scale_}; }

  device::Device& device_;
  int scale_;
  Stylus stylus_;
};

}  // namespace pocketpc
