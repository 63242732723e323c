// Notification LEDs.
#pragma once
#include <windows.h>

// Sets LED number led to state: 0 off, 1 on, 2 blink. The result is not looked at.
void SetNotificationLed(UINT led, INT state);
