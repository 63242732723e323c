// The device's hardware: battery, power (suspend and resume), display power, the notification
// LEDs, screen rotation and the reset button. The API functions of pkfuncs.h, nled.h and the
// power and display calls act on the current device's Hardware.
// Unlike the device, ChangeDisplaySettingsEx refuses a null mode (a return to the stored mode).
#pragma once
#include <array>
#include <string>

#include <nlohmann/json_fwd.hpp>
#include <windows.h>
#include <wingdi.h>

namespace device {
class Device;
}

namespace hw {

enum class LedState { Off = 0, On = 1, Blink = 2 };

constexpr int kLedCount = 2;
// The battery's level when nothing is known about it.
constexpr int kBatteryUnknown = BATTERY_PERCENTAGE_UNKNOWN;

class Hardware {
 public:
  explicit Hardware(device::Device& device);
  ~Hardware();

  // --- Battery ------------------------------------------------------------------------------
  // percent 0..100, or 255 when unknown (any other value counts as unknown). Charging means the
  // device is on its AC line.
  void SetBattery(int percent, bool charging);
  int battery_percent() const { return battery_percent_; }
  bool charging() const { return charging_; }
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
  // Turns the screen: the framebuffer takes the turned size and every window is repainted.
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
  device::Device& device_;
  int battery_percent_ = 100;
  bool charging_ = false;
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
