// Notification LEDs of a Windows CE device, for the desktop target (which has none).
#pragma once

#ifdef __cplusplus
extern "C" {
#endif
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

BOOL WINAPI NLedGetDeviceInfo(UINT infoId, void* output);
BOOL WINAPI NLedSetDevice(UINT infoId, void* input);

#ifdef __cplusplus
}
#endif
