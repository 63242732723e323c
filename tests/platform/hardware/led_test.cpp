#include <gtest/gtest.h>

#include <nled.h>
#include <nlohmann/json.hpp>

#include "hardware/hardware.h"
#include "support/device_fixture.h"

namespace {

using LedTest = DeviceTest;

NLED_SETTINGS_INFO Settings(UINT led, INT state) {
  return NLED_SETTINGS_INFO{led, state, 0, 0, 0, 0, 0};
}

TEST_F(LedTest, DeviceHasTwoLedsAndTheFirstShowsTheStart) {
  NLED_COUNT_INFO count{};
  ASSERT_TRUE(NLedGetDeviceInfo(NLED_COUNT_INFO_ID, &count));
  EXPECT_EQ(count.cLeds, 2u);
  EXPECT_EQ(device().hardware().DumpLeds(),
            nlohmann::json::parse(R"([{"id": 0, "state": "on"}, {"id": 1, "state": "off"}])"));
}

TEST_F(LedTest, SettingsTable) {
  struct Case {
    UINT led;
    INT state;
    BOOL accepted;
    const char* shown;  // LED's state afterwards in the dump
  };
  const Case cases[] = {
      {0, 0, TRUE, "off"},    {0, 2, TRUE, "blink"},   {1, 1, TRUE, "on"},
      {0, 3, FALSE, "blink"}, {0, -1, FALSE, "blink"}, {2, 1, FALSE, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "led " << c.led << " state " << c.state);
    NLED_SETTINGS_INFO settings = Settings(c.led, c.state);
    EXPECT_EQ(NLedSetDevice(NLED_SETTINGS_INFO_ID, &settings), c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    if (c.shown) {
      EXPECT_EQ(device().hardware().DumpLeds()[c.led]["state"], c.shown);
    }
  }
  NLED_SETTINGS_INFO asked = Settings(1, -7);
  ASSERT_TRUE(NLedGetDeviceInfo(NLED_SETTINGS_INFO_ID, &asked));
  EXPECT_EQ(asked.OffOnBlink, 1);
}

TEST_F(LedTest, BadRequestsFail) {
  NLED_SETTINGS_INFO settings = Settings(0, 0);
  EXPECT_FALSE(NLedSetDevice(NLED_COUNT_INFO_ID, &settings));
  EXPECT_FALSE(NLedSetDevice(NLED_SETTINGS_INFO_ID, nullptr));
  EXPECT_FALSE(NLedGetDeviceInfo(NLED_COUNT_INFO_ID, nullptr));
  EXPECT_FALSE(NLedGetDeviceInfo(77, &settings));
  EXPECT_EQ(device().hardware().led(0), hw::LedState::On);
}

}  // namespace
