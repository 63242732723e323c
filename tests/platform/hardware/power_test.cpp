#include <gtest/gtest.h>

#include <pkfuncs.h>
#include <nled.h>

#include <cstring>
#include <map>
#include <nlohmann/json.hpp>

#include "device/state_dump.h"
#include "hardware/hardware.h"
#include "support/device_fixture.h"

namespace {

using PowerTest = DeviceTest;

TEST_F(PowerTest, StatusRecordFollowsTheBattery) {
  struct Case {
    int percent;
    bool charging;
    BYTE flag;
    BYTE reported_percent;
    BYTE ac_line;
  };
  const Case cases[] = {
      {100, false, BATTERY_FLAG_HIGH, 100, AC_LINE_OFFLINE},
      {67, false, BATTERY_FLAG_HIGH, 67, AC_LINE_OFFLINE},
      {66, false, 0, 66, AC_LINE_OFFLINE},
      {33, false, 0, 33, AC_LINE_OFFLINE},
      {32, false, BATTERY_FLAG_LOW, 32, AC_LINE_OFFLINE},
      {4, false, BATTERY_FLAG_LOW | BATTERY_FLAG_CRITICAL, 4, AC_LINE_OFFLINE},
      {50, true, BATTERY_FLAG_CHARGING, 50, AC_LINE_ONLINE},
      {100, true, BATTERY_FLAG_HIGH | BATTERY_FLAG_CHARGING, 100, AC_LINE_ONLINE},
      {255, false, 0xFF, 255, AC_LINE_OFFLINE},
      {255, true, BATTERY_FLAG_CHARGING, 255, AC_LINE_ONLINE},
      {101, false, 0xFF, 255, AC_LINE_OFFLINE},  // out of range counts as unknown
      {-3, false, 0xFF, 255, AC_LINE_OFFLINE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.percent << (c.charging ? " charging" : ""));
    device().hardware().SetBattery(c.percent, c.charging);
    SYSTEM_POWER_STATUS_EX2 status;
    std::memset(&status, 0xAB, sizeof(status));
    EXPECT_EQ(GetSystemPowerStatusEx2(&status, sizeof(status), FALSE), sizeof(status));
    EXPECT_EQ(status.BatteryFlag, c.flag);
    EXPECT_EQ(status.BatteryLifePercent, c.reported_percent);
    EXPECT_EQ(status.ACLineStatus, c.ac_line);
  }
}

TEST_F(PowerTest, StatusRecordReportsWhatTheDriverSets) {
  // States a level alone does not decide, set as a device's power driver reports them.
  struct Case {
    const char* what;
    BYTE percent, flag, ac_line;
  };
  const Case cases[] = {
      {"full on AC, no longer charging", 100, BATTERY_FLAG_HIGH, AC_LINE_ONLINE},
      {"full and still charging, the flag alone", 100, BATTERY_FLAG_CHARGING, AC_LINE_ONLINE},
      {"level unknown while charging", 255, BATTERY_FLAG_CHARGING, AC_LINE_ONLINE},
      {"no battery, on AC", 255, BATTERY_FLAG_NO_BATTERY, AC_LINE_ONLINE},
      {"nothing known", 255, BATTERY_FLAG_UNKNOWN, AC_LINE_UNKNOWN},
      {"critical on backup power", 3, BATTERY_FLAG_LOW | BATTERY_FLAG_CRITICAL,
       AC_LINE_BACKUP_POWER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    device().hardware().SetBatteryReport(c.percent, c.flag, c.ac_line);
    SYSTEM_POWER_STATUS_EX2 status{};
    ASSERT_EQ(GetSystemPowerStatusEx2(&status, sizeof(status), TRUE), sizeof(status));
    EXPECT_EQ(status.BatteryLifePercent, c.percent);
    EXPECT_EQ(status.BatteryFlag, c.flag);
    EXPECT_EQ(status.ACLineStatus, c.ac_line);
  }
  device().hardware().SetBatteryReport(180, BATTERY_FLAG_HIGH, AC_LINE_OFFLINE);
  SYSTEM_POWER_STATUS_EX2 status{};
  GetSystemPowerStatusEx2(&status, sizeof(status), TRUE);
  EXPECT_EQ(status.BatteryLifePercent, BATTERY_PERCENTAGE_UNKNOWN);  // beyond 100: unknown
}

TEST_F(PowerTest, StatusRefusesAShortOrMissingRecord) {
  SYSTEM_POWER_STATUS_EX2 status{};
  status.BatteryLifePercent = 77;
  EXPECT_EQ(sizeof(SYSTEM_POWER_STATUS_EX2), 56u);  // the record the program passes
  EXPECT_EQ(GetSystemPowerStatusEx2(&status, sizeof(status) - 1, TRUE), 0u);
  EXPECT_EQ(status.BatteryLifePercent, 77);  // untouched
  EXPECT_EQ(GetSystemPowerStatusEx2(nullptr, sizeof(status), TRUE), 0u);
}

TEST_F(PowerTest, PowerOffWaitsForThePowerButton) {
  bool returned = false;
  RunInProcess([&] {
    PowerOffSystem();
    returned = true;
    return 0;
  });
  EXPECT_TRUE(device().hardware().suspended());
  EXPECT_FALSE(device().hardware().display_on());
  kernel().AdvanceTime(60000);
  EXPECT_FALSE(returned);

  device().hardware().PressPowerButton();
  kernel().Settle();
  EXPECT_TRUE(returned);
  EXPECT_FALSE(device().hardware().suspended());
  EXPECT_TRUE(device().hardware().display_on());
}

TEST_F(PowerTest, PowerButtonSuspendsAndResumes) {
  hw::Hardware& hardware = device().hardware();
  hardware.PressPowerButton();
  EXPECT_TRUE(hardware.suspended());
  EXPECT_EQ(hardware.DumpScreen()["power"], "off");
  EXPECT_EQ(hardware.DumpScreen()["display"], "off");
  hardware.PressPowerButton();
  EXPECT_FALSE(hardware.suspended());
  EXPECT_EQ(hardware.DumpScreen()["power"], "on");
  EXPECT_EQ(hardware.DumpScreen()["display"], "on");
}

TEST_F(PowerTest, UnknownKernelControlIsRefused) {
  DWORD returned = 99;
  EXPECT_FALSE(KernelIoControl(0x12345678, nullptr, 0, nullptr, 0, &returned));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  EXPECT_EQ(returned, 99u);
}

TEST_F(PowerTest, RebootRequestFromAProgramResetsTheDevice) {
  Boot();
  NLED_SETTINGS_INFO off{0, 0, 0, 0, 0, 0, 0};
  ASSERT_TRUE(NLedSetDevice(NLED_SETTINGS_INFO_ID, &off));
  bool came_back = false;
  DWORD pid = RunInProcess([&] {
    DWORD returned = 0;
    KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, &returned);
    came_back = true;
    return 0;
  });
  kernel().Settle();
  EXPECT_FALSE(came_back);  // the program ends with the reset
  kernel::Process* process = kernel().FindProcess(pid);
  EXPECT_TRUE(process == nullptr || process->state == kernel::ProcessState::Exited);
  // The device booted again: its hardware is new and LED 0 shows the start once more.
  EXPECT_EQ(device().hardware().led(0), hw::LedState::On);
}

TEST_F(PowerTest, ResetButtonEndsEveryProgram) {
  Boot();
  DWORD pid = RunInProcess([] {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
    return 0;
  });
  ASSERT_NE(kernel().FindProcess(pid), nullptr);
  device().hardware().PressResetButton();
  kernel::Process* process = kernel().FindProcess(pid);
  EXPECT_TRUE(process == nullptr || process->state == kernel::ProcessState::Exited);
  EXPECT_EQ(device().hardware().led(0), hw::LedState::On);
}

TEST_F(PowerTest, StateDumpCountsBootsAndTellsEachStartItsBoot) {
  Boot();
  RunInProcess([] { return 0; }, u"\\first.exe");
  EXPECT_EQ(device::StateDump(device())["boots"], 1);
  device().hardware().PressResetButton();
  RunInProcess([] { return 0; }, u"\\second.exe");
  nlohmann::json state = device::StateDump(device());
  EXPECT_EQ(state["boots"], 2);
  std::map<std::string, int> boot_of;
  for (const nlohmann::json& started : state["started"]) boot_of[started["path"]] = started["boot"];
  EXPECT_EQ(boot_of["\\first.exe"], 1) << "the start history outlives the reset";
  EXPECT_EQ(boot_of["\\second.exe"], 2);
}

}  // namespace
