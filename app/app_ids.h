// Messages, timers, tray ids and layout constants of the main window.
#pragma once
#include <windows.h>

// Sent by every tray icon of the main window: wParam the tray id, lParam the mouse message.
constexpr UINT TrayCallbackMessage = 3029;
constexpr UINT OwnTrayId = 5000;
constexpr UINT FirstTaskTrayId = 5001;
constexpr UINT TaskTrayIdCount = 200;  // 5001..5200

constexpr UINT_PTR RefreshTimer = 582;
constexpr UINT_PTR LedOffTimer = 583;
constexpr UINT LedOffDelayMs = 2000;

constexpr DWORD TitleBarNotificationId = 13480;

// Layout, in pixels: the launcher's fixed part, one icon line, the shell's menu bar.
constexpr int LauncherBaseHeight = 21;
constexpr int IconLineHeight = 19;
constexpr int MenuBarHeight = 26;

// Exit code of a start that failed.
constexpr int StartupFailedExitCode = 16;
