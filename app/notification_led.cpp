#include "app/notification_led.h"

#include <windows.h>

#include <nled.h>

void SetNotificationLed(UINT led, INT state) {
  NLED_SETTINGS_INFO settings;
  memset(&settings, 0, sizeof(settings));
  settings.LedNum = led;
  settings.OffOnBlink = state;
  NLedSetDevice(NLED_SETTINGS_INFO_ID, &settings);
}
