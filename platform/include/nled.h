// Notification LEDs.
#pragma once
#include "windows.h"

#define NLED_COUNT_INFO_ID 0
#define NLED_SUPPORTS_INFO_ID 1
#define NLED_SETTINGS_INFO_ID 2

typedef struct _NLED_COUNT_INFO {
  UINT cLeds;
} NLED_COUNT_INFO;

typedef struct _NLED_SETTINGS_INFO {
  UINT LedNum;
  INT OffOnBlink;
  LONG TotalCycleTime;
  LONG OnTime;
  LONG OffTime;
  INT MetaCycleOn;
  INT MetaCycleOff;
} NLED_SETTINGS_INFO;

BOOL NLedGetDeviceInfo(UINT infoId, void* output);
BOOL NLedSetDevice(UINT infoId, void* input);
