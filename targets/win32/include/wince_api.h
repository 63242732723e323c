// What a Windows CE device's <windows.h> declares and a desktop SDK lacks, and the calls the
// program makes with their device meaning. Each call redirected here is one function of the
// desktop target (targets/win32/src); its comment there says what the device does.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// The program's entry is the device's Unicode WinMain; the desktop's wWinMain calls it.
#define WinMain CeWinMain
int WINAPI CeWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show);

// Libraries: a device looks exports up by a wide name, or by ordinal (MAKEINTRESOURCE).
FARPROC WINAPI GetProcAddressW(HMODULE module, LPCWSTR procName);

// Power: the device's battery record and its power button.
typedef struct _SYSTEM_POWER_STATUS_EX2 {
  BYTE ACLineStatus;
  BYTE BatteryFlag;
  BYTE BatteryLifePercent;
  BYTE Reserved1;
  DWORD BatteryLifeTime;
  DWORD BatteryFullLifeTime;
  BYTE Reserved2;
  BYTE BackupBatteryFlag;
  BYTE BackupBatteryLifePercent;
  BYTE Reserved3;
  DWORD BackupBatteryLifeTime;
  DWORD BackupBatteryFullLifeTime;
  DWORD BatteryVoltage;
  DWORD BatteryCurrent;
  DWORD BatteryAverageCurrent;
  DWORD BatteryAverageInterval;
  DWORD BatterymAHourConsumed;
  DWORD BatteryTemperature;
  DWORD BackupBatteryVoltage;
  BYTE BatteryChemistry;
} SYSTEM_POWER_STATUS_EX2, *PSYSTEM_POWER_STATUS_EX2;
DWORD WINAPI GetSystemPowerStatusEx2(PSYSTEM_POWER_STATUS_EX2 status, DWORD length, BOOL update);
void WINAPI PowerOffSystem(void);

// The display driver's power escape.
#define SETPOWERMANAGEMENT 6147
#define GETPOWERMANAGEMENT 6148
typedef enum _VIDEO_POWER_STATE {
  VideoPowerOn = 1,
  VideoPowerStandBy,
  VideoPowerSuspend,
  VideoPowerOff
} VIDEO_POWER_STATE;
typedef struct _VIDEO_POWER_MANAGEMENT {
  ULONG Length;
  ULONG DPMSVersion;
  ULONG PowerState;
} VIDEO_POWER_MANAGEMENT, *PVIDEO_POWER_MANAGEMENT;

// Screen rotation, through coredll's ChangeDisplaySettingsEx found at run time.
#define DM_DISPLAYQUERYORIENTATION 0x01000000L
#define DMDO_0 0
typedef LONG(WINAPI* CHANGEDISPLAYSETTINGSEX)(LPCWSTR deviceName, LPDEVMODEW devMode, HWND window,
                                              DWORD flags, LPVOID param);

// A system colour index may carry this flag on a device.
#define SYS_COLOR_INDEX_FLAG 0x40000000

// Calls whose meaning on a device differs from the desktop's.
DWORD WINAPI CeGetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
#undef GetModuleFileName
#define GetModuleFileNameW CeGetModuleFileNameW
BOOL WINAPI CeSetForegroundWindow(HWND window);
#define SetForegroundWindow CeSetForegroundWindow
DWORD WINAPI CeGetSysColor(int index);
#define GetSysColor CeGetSysColor
HBRUSH WINAPI CeGetSysColorBrush(int index);
#define GetSysColorBrush CeGetSysColorBrush
BOOL WINAPI CeShowWindow(HWND window, int command);
#define ShowWindow CeShowWindow
HWND WINAPI CeCreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style,
                              int x, int y, int width, int height, HWND parent, HMENU menu,
                              HINSTANCE instance, LPVOID param);
#define CreateWindowExW CeCreateWindowExW
BOOL WINAPI CeCreateProcessW(LPCWSTR applicationName, LPWSTR commandLine,
                             LPSECURITY_ATTRIBUTES processAttributes,
                             LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles,
                             DWORD creationFlags, LPVOID environment, LPCWSTR currentDirectory,
                             LPSTARTUPINFOW startupInfo, LPPROCESS_INFORMATION processInformation);
#define CreateProcessW CeCreateProcessW

#ifdef __cplusplus
}
#endif
