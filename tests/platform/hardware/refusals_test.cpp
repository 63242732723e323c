// Bad handles, missing records and unknown requests at the hardware calls: each is refused
// with the device's failure value and last error, and changes nothing.
#include <gtest/gtest.h>

#include <nled.h>
#include <pkfuncs.h>

#include "hardware/hardware.h"
#include "support/device_fixture.h"
#include "support/refusal_table.h"

namespace {

using HardwareRefusalTest = DeviceTest;

TEST_F(HardwareRefusalTest, BadHandlesAndRecordsAreRefused) {
  HDC stale = GetDC(nullptr);
  ReleaseDC(nullptr, stale);
  HDC made_up = reinterpret_cast<HDC>(uintptr_t{0x1234});
  HDC not_a_dc = reinterpret_cast<HDC>(CreatePopupMenu());
  HDC dc = GetDC(nullptr);
  DWORD escape = SETPOWERMANAGEMENT;
  auto asked = reinterpret_cast<LPCSTR>(&escape);
  VIDEO_POWER_MANAGEMENT power{sizeof(VIDEO_POWER_MANAGEMENT), 1, VideoPowerOff};
  auto off = reinterpret_cast<LPCSTR>(&power);
  DEVMODEW short_mode{};
  short_mode.dmSize = sizeof(short_mode) - 2;
  short_mode.dmFields = DM_DISPLAYORIENTATION;
  short_mode.dmDisplayOrientation = DMDO_90;
  NLED_SETTINGS_INFO no_such_led{hw::kLedCount, 1, 0, 0, 0, 0, 0};
  SYSTEM_POWER_STATUS_EX2 status{};
  DWORD returned = 7;

  ExpectRefusals({
      {REFUSED(ExtEscape(stale, QUERYESCSUPPORT, 4, asked, 0, nullptr)), -1, ERROR_INVALID_HANDLE},
      {REFUSED(ExtEscape(made_up, SETPOWERMANAGEMENT, sizeof(power), off, 0, nullptr)), -1,
       ERROR_INVALID_HANDLE},
      {REFUSED(ExtEscape(not_a_dc, QUERYESCSUPPORT, 4, asked, 0, nullptr)), -1,
       ERROR_INVALID_HANDLE},
      {REFUSED(ExtEscape(dc, QUERYESCSUPPORT, 4, nullptr, 0, nullptr)), -1,
       ERROR_INVALID_PARAMETER},
      {REFUSED(ExtEscape(dc, QUERYESCSUPPORT, 2, asked, 0, nullptr)), -1, ERROR_INVALID_PARAMETER},
      {REFUSED(ExtEscape(dc, SETPOWERMANAGEMENT, sizeof(power), nullptr, 0, nullptr)), -1,
       ERROR_INVALID_PARAMETER},
      {REFUSED(ExtEscape(dc, SETPOWERMANAGEMENT, 4, off, 0, nullptr)), -1, ERROR_INVALID_PARAMETER},
      {REFUSED(ExtEscape(dc, GETPOWERMANAGEMENT, 0, nullptr, sizeof(power), nullptr)), -1,
       ERROR_INVALID_PARAMETER},
      {REFUSED(ChangeDisplaySettingsEx(nullptr, nullptr, nullptr, 0, nullptr)),
       DISP_CHANGE_BADPARAM, kLastErrorUntouched},
      {REFUSED(ChangeDisplaySettingsEx(nullptr, &short_mode, nullptr, 0, nullptr)),
       DISP_CHANGE_BADPARAM, kLastErrorUntouched},
      {REFUSED(NLedGetDeviceInfo(NLED_COUNT_INFO_ID, nullptr)), FALSE, ERROR_INVALID_PARAMETER},
      {REFUSED(NLedGetDeviceInfo(NLED_SETTINGS_INFO_ID, &no_such_led)), FALSE,
       ERROR_INVALID_PARAMETER},
      {REFUSED(NLedSetDevice(NLED_SETTINGS_INFO_ID, nullptr)), FALSE, ERROR_INVALID_PARAMETER},
      {REFUSED(NLedSetDevice(NLED_SETTINGS_INFO_ID, &no_such_led)), FALSE, ERROR_INVALID_PARAMETER},
      {REFUSED(GetSystemPowerStatusEx2(nullptr, sizeof(status), TRUE)), 0, ERROR_INVALID_PARAMETER},
      {REFUSED(GetSystemPowerStatusEx2(&status, 0, TRUE)), 0, ERROR_INVALID_PARAMETER},
      {REFUSED(KernelIoControl(0x1234, nullptr, 0, nullptr, 0, &returned)), FALSE,
       ERROR_NOT_SUPPORTED},
  });
  ReleaseDC(nullptr, dc);
  EXPECT_TRUE(device().hardware().display_on());
  EXPECT_EQ(device().hardware().orientation(), static_cast<DWORD>(DMDO_0));
  EXPECT_EQ(device().hardware().led(0), hw::LedState::On);
  EXPECT_EQ(returned, 7u) << "an unknown request writes nothing back";
}

}  // namespace
