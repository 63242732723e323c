// A person let loose on the device: taps, tap-and-holds and drags anywhere on the screen, keys,
// the power and reset buttons, and choices in whatever popup menu or message box is open, drawn
// from a fixed seed so that a run does the same acts on every machine and standard library.
#pragma once
#include <windows.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace device {
class Device;
}

namespace monkey {

// Dice on std::mt19937's raw output. The engine's sequence is fixed by the standard, the
// library's distributions are not, so values are reduced here by modulo (the bias is far too
// small to matter for picking acts).
class Dice {
 public:
  explicit Dice(uint32_t seed) : engine_(seed) {}
  uint32_t Below(size_t n) { return static_cast<uint32_t>(engine_() % n); }
  int Between(int low, int high) { return low + static_cast<int>(Below(high - low + 1)); }
  bool Percent(uint32_t chance) { return Below(100) < chance; }

 private:
  std::mt19937 engine_;
};

enum class Act {
  Tap,          // a tap at a random point of a random area
  Hold,         // the same, held
  Drag,         // the stylus goes down at one point and comes up at another
  Key,          // an arrow, Enter, Escape, Tab, space, a letter or a digit
  MenuBar,      // a button of the menu bar, by its place
  MenuChoice,   // an item of the open popup menu, tapped where it is drawn
  BoxButton,    // a button of the open message box, tapped where it is drawn
  TrayIcon,     // a tray icon, tapped or held
  StartFlag,    // the Start flag of the title bar
  TitleBarOk,   // the "ok" of the foreground dialog
  PowerButton,  // the hardware power button (also what wakes a sleeping device)
  ResetButton,  // the hardware reset button: the device boots again
  kCount
};
const char* ActName(Act act);

class Monkey {
 public:
  Monkey(device::Device& device, uint32_t seed) : device_(device), dice_(seed) {}

  // One act, chosen among those that make sense on what the screen shows now, then the device
  // settled. A sleeping device only gets its power button pressed, as a person would.
  Act Step();
  Dice& dice() { return dice_; }
  const std::array<int, static_cast<size_t>(Act::kCount)>& counts() const { return counts_; }

 private:
  Act Choose();
  void Do(Act act);
  void Press(bool hold);
  void Drag();
  void PressKey();
  void ChooseMenuItem();
  void TapBoxButton();
  void TapTrayIcon();
  // A random point inside a random area: the whole screen, the title bar, the menu bar, or a
  // visible window (often a control inside one), so that small targets get their share.
  POINT RandomPoint();
  POINT PointIn(const RECT& rect);
  RECT RandomWindowRect();

  device::Device& device_;
  Dice dice_;
  std::array<int, static_cast<size_t>(Act::kCount)> counts_{};
};

}  // namespace monkey
