#include "hardware/hardware.h"

#include <nlohmann/json.hpp>

#include "gdi/gdi.h"
#include "wm/wm.h"

namespace hw {

namespace {
constexpr DWORD kBatteryLifeUnknown = 0xFFFFFFFF;
constexpr BYTE kChemistryLithiumIon = 0x04;
// The battery's level thresholds for the high, low and critical flags, in percent.
constexpr int kHighAbove = 66;
constexpr int kLowBelow = 33;
constexpr int kCriticalBelow = 5;
// wParam of the WM_SETTINGCHANGE that tells every top-level window the screen has turned.
constexpr WPARAM kSettingChangeReset = 0x3002;
// wParam of WM_SIZE for a window that is neither minimized nor maximized.
constexpr WPARAM kSizeRestored = 0;

BYTE BatteryFlag(int percent, bool charging) {
  if (percent == kBatteryUnknown) return charging ? BATTERY_FLAG_CHARGING : BATTERY_FLAG_UNKNOWN;
  BYTE flag = 0;
  if (percent > kHighAbove) flag |= BATTERY_FLAG_HIGH;
  if (percent < kLowBelow) flag |= BATTERY_FLAG_LOW;
  if (percent < kCriticalBelow) flag |= BATTERY_FLAG_CRITICAL;
  if (charging) flag |= BATTERY_FLAG_CHARGING;
  return flag;
}

const char* LedName(LedState state) {
  switch (state) {
    case LedState::On: return "on";
    case LedState::Blink: return "blink";
    default: return "off";
  }
}
}  // namespace

int OrientationDegrees(DWORD orientation) {
  switch (orientation) {
    case DMDO_90: return 90;
    case DMDO_180: return 180;
    case DMDO_270: return 270;
    default: return 0;
  }
}

Hardware::Hardware(gdi::Gdi& gdi, wm::WindowManager& wm, SIZE upright,
                   std::function<void()> soft_reset)
    : gdi_(gdi), wm_(wm), upright_(upright), soft_reset_(std::move(soft_reset)) {}
Hardware::~Hardware() = default;

// --- Battery --------------------------------------------------------------------------------

void Hardware::SetBattery(int percent, bool charging) {
  int level = percent >= 0 && percent <= 100 ? percent : kBatteryUnknown;
  SetBatteryReport(static_cast<BYTE>(level), BatteryFlag(level, charging),
                   charging ? AC_LINE_ONLINE : AC_LINE_OFFLINE);
}

void Hardware::SetBatteryReport(BYTE percent, BYTE flag, BYTE ac_line) {
  battery_percent_ = percent <= 100 ? percent : kBatteryUnknown;
  battery_flag_ = flag;
  ac_line_ = ac_line;
}

SYSTEM_POWER_STATUS_EX2 Hardware::PowerStatus() const {
  SYSTEM_POWER_STATUS_EX2 s{};
  s.ACLineStatus = ac_line_;
  s.BatteryFlag = battery_flag_;
  s.BatteryLifePercent = static_cast<BYTE>(battery_percent_);
  s.BatteryLifeTime = kBatteryLifeUnknown;
  s.BatteryFullLifeTime = kBatteryLifeUnknown;
  s.BackupBatteryFlag = BATTERY_FLAG_HIGH;
  s.BackupBatteryLifePercent = 100;
  s.BackupBatteryLifeTime = kBatteryLifeUnknown;
  s.BackupBatteryFullLifeTime = kBatteryLifeUnknown;
  s.BatteryVoltage = 3700;     // millivolts
  s.BatteryTemperature = 250;  // tenths of a degree Celsius
  s.BackupBatteryVoltage = 3000;
  s.BatteryChemistry = kChemistryLithiumIon;
  return s;
}

// --- Power ----------------------------------------------------------------------------------

void Hardware::Suspend() {
  suspended_ = true;
}

void Hardware::PressPowerButton() {
  if (!suspended_) {
    Suspend();
    return;
  }
  // Waking up lights the display again, whatever a program had switched off before, and the
  // whole screen is drawn anew.
  suspended_ = false;
  display_on_ = true;
  wm_.InvalidateScreenRect(RECT{0, 0, gdi_.width(), gdi_.height()});
}

void Hardware::SetDisplayOn(bool on) {
  display_on_ = on;
}

// --- LEDs -----------------------------------------------------------------------------------

bool Hardware::SetLed(int index, LedState state) {
  if (index < 0 || index >= kLedCount) return false;
  leds_[index] = state;
  return true;
}

// --- Rotation -------------------------------------------------------------------------------

LONG Hardware::Rotate(DWORD orientation) {
  bool known = orientation == DMDO_0 || orientation == DMDO_90 || orientation == DMDO_180 ||
               orientation == DMDO_270;
  if (!known) return DISP_CHANGE_BADMODE;
  if (orientation == orientation_) return DISP_CHANGE_SUCCESSFUL;
  if (!rotatable_) return DISP_CHANGE_BADMODE;
  orientation_ = orientation;
  // The size the options give is the screen upright; a quarter turn swaps its sides.
  int width = upright_.cx;
  int height = upright_.cy;
  if (orientation == DMDO_90 || orientation == DMDO_270) std::swap(width, height);
  gdi_.Resize(width, height);
  // Programs and the shell learn of the new screen as on the device: a settings change posted
  // to every top-level window, then a size message with its client size, after which they lay
  // themselves out again; the whole turned screen is drawn anew.
  for (HWND window : wm_.TopLevelWindows()) {
    wm_.Post(window, WM_SETTINGCHANGE, kSettingChangeReset, 0);
    RECT client = wm_.ClientRect(window);
    wm_.Post(window, WM_SIZE, kSizeRestored, MAKELPARAM(client.right, client.bottom));
  }
  wm_.InvalidateScreenRect(RECT{0, 0, width, height});
  return DISP_CHANGE_SUCCESSFUL;
}

// --- Reset ----------------------------------------------------------------------------------

void Hardware::PressResetButton() {
  std::function<void()> reset = soft_reset_;  // this object is gone once the reset has run
  reset();
}

// --- State dump -----------------------------------------------------------------------------

nlohmann::json Hardware::DumpScreen() const {
  return nlohmann::json{{"width", gdi_.width()},
                        {"height", gdi_.height()},
                        {"orientation", OrientationDegrees(orientation_)},
                        {"display", display_on() ? "on" : "off"},
                        {"power", suspended_ ? "off" : "on"}};
}

nlohmann::json Hardware::DumpLeds() const {
  nlohmann::json leds = nlohmann::json::array();
  for (int i = 0; i < kLedCount; ++i) leds.push_back({{"id", i}, {"state", LedName(leds_[i])}});
  return leds;
}

}  // namespace hw
