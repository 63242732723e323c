// The device's hardware: battery, power (suspend and resume), display power, the notification
// LEDs, screen rotation and the reset button. The API functions of pkfuncs.h, nled.h and the
// power and display calls act on the current device's Hardware.
// Unlike the device, ChangeDisplaySettingsEx refuses a null mode (a return to the stored mode).
#pragma once
#include <array>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>
#include <windows.h>
#include <wingdi.h>

namespace gdi {
class Gdi;
}
namespace wm {
class WindowManager;
}

namespace hw {

enum class LedState { Off = 0, On = 1, Blink = 2 };

constexpr int kLedCount = 2;
// The battery's level when nothing is known about it.
constexpr int kBatteryUnknown = BATTERY_PERCENTAGE_UNKNOWN;

class Hardware {
 public:
  // The screen is the gdi's, `upright` its size before any turn; the windows told of a turn or a
  // wake-up are the window manager's. `soft_reset` is the device's reset, which the reset button
  // runs (the device lies above the hardware).
  Hardware(gdi::Gdi& gdi, wm::WindowManager& wm, SIZE upright, std::function<void()> soft_reset);
  ~Hardware();

  // --- Battery ------------------------------------------------------------------------------
  // The battery as a simple device reports it: percent 0..100, or 255 when unknown (any other
  // value counts as unknown); charging means the device is on its AC line and charging. The
  // flags follow from the level (high above 66 %, low below 33 %, critical below 5 %, unknown
  // for an unknown level) and the charging flag.
  void SetBattery(int percent, bool charging);
  // The battery exactly as the power driver reports it, for the states a level does not
  // decide: a charging battery that reports only the charging flag, a full battery on AC
  // (AC_LINE_ONLINE without BATTERY_FLAG_CHARGING), no battery (BATTERY_FLAG_NO_BATTERY), an
  // unknown level while charging, an unknown AC line (AC_LINE_UNKNOWN).
  void SetBatteryReport(BYTE percent, BYTE flag, BYTE ac_line);
  int battery_percent() const { return battery_percent_; }
  BYTE battery_flag() const { return battery_flag_; }
  BYTE ac_line() const { return ac_line_; }
  bool charging() const { return (battery_flag_ & BATTERY_FLAG_CHARGING) != 0; }
  // The power status record as GetSystemPowerStatusEx2 fills it.
  SYSTEM_POWER_STATUS_EX2 PowerStatus() const;

  // --- Power --------------------------------------------------------------------------------
  // The power button: suspends a running device, resumes a suspended one.
  void PressPowerButton();
  // The device goes to sleep: display and power off until the power button resumes it.
  void Suspend();
  bool suspended() const { return suspended_; }

  // --- Display power ------------------------------------------------------------------------
  // Whether the display driver offers the power-management escapes (default true).
  void set_display_power_escape(bool offered) { display_power_escape_ = offered; }
  bool display_power_escape() const { return display_power_escape_; }
  void SetDisplayOn(bool on);
  // True when the screen shows something: the display is on and the device is not asleep.
  bool display_on() const { return display_on_ && !suspended_; }
  // The display driver's own power state (VideoPowerOn or VideoPowerOff).
  ULONG display_power_state() const { return display_on_ ? VideoPowerOn : VideoPowerOff; }

  // --- LEDs ---------------------------------------------------------------------------------
  LedState led(int index) const { return leds_.at(index); }
  // False for an LED that does not exist.
  bool SetLed(int index, LedState state);

  // --- Rotation -----------------------------------------------------------------------------
  // Whether the display can turn (default true).
  void set_rotatable(bool rotatable) { rotatable_ = rotatable; }
  bool rotatable() const { return rotatable_; }
  // DMDO_0, DMDO_90, DMDO_180 or DMDO_270.
  DWORD orientation() const { return orientation_; }
  // Turns the screen: the framebuffer takes the turned size, every top-level window is posted
  // WM_SETTINGCHANGE and WM_SIZE (its client size) and the whole screen is repainted.
  // Returns DISP_CHANGE_SUCCESSFUL, or DISP_CHANGE_BADMODE for an unknown orientation or a
  // display that cannot turn.
  LONG Rotate(DWORD orientation);

  // --- Reset --------------------------------------------------------------------------------
  // The reset button: the device boots again. This object is replaced by the reset, so nothing
  // may use it after the call.
  void PressResetButton();

  // --- State dump ---------------------------------------------------------------------------
  // {"width", "height", "orientation" (degrees), "display": "on"/"off", "power": "on"/"off"}
  nlohmann::json DumpScreen() const;
  // [{"id", "state": "off"/"on"/"blink"}, ...]
  nlohmann::json DumpLeds() const;

 private:
  gdi::Gdi& gdi_;
  wm::WindowManager& wm_;
  SIZE upright_;
  std::function<void()> soft_reset_;
  int battery_percent_ = 100;
  BYTE battery_flag_ = BATTERY_FLAG_HIGH;
  BYTE ac_line_ = AC_LINE_OFFLINE;
  bool suspended_ = false;
  bool display_on_ = true;
  bool display_power_escape_ = true;
  bool rotatable_ = true;
  DWORD orientation_ = DMDO_0;
  // LED 0 lights as the device powers up and stays on until someone switches it off.
  std::array<LedState, kLedCount> leds_{LedState::On, LedState::Off};
};

// Degrees of a DMDO_ orientation value (0 for unknown values).
int OrientationDegrees(DWORD orientation);

}  // namespace hw
