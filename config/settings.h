// The Settings record: every user setting, stored byte for byte as the 340-byte binary registry
// value "Settings" under the program's key (little-endian, no header, no version).
#pragma once
#include <windows.h>
#include <stddef.h>

constexpr int MaxPanes = 6;
constexpr int PaneTitleUnits = 26;     // a title slot, terminator included
constexpr int PaneTitleMaxChars = 25;  // titles are copied with this limit

// Option bits of Settings.Flags.
constexpr DWORD RunAtSoftReset = 0x001;
constexpr DWORD StopMode = 0x002;
constexpr DWORD ConfirmPowerOff = 0x004;
constexpr DWORD ConfirmDisplayOff = 0x008;
constexpr DWORD ConfirmSoftReset = 0x010;
constexpr DWORD ConfirmStopAll = 0x020;
constexpr DWORD ShowTitleBarIcon = 0x040;
constexpr DWORD MinimizeAllMode = 0x080;
constexpr DWORD HideTrayIcon = 0x100;
constexpr DWORD DefaultFlags = ConfirmPowerOff | ConfirmDisplayOff | ConfirmSoftReset |
                               ConfirmStopAll | ShowTitleBarIcon;  // 0x7C
constexpr DWORD DefaultRefreshSeconds = 3;

struct Settings {
  DWORD Flags;
  DWORD RefreshSeconds;
  DWORD CurrentPane;
  DWORD PaneCount;
  SHORT PaneLines[MaxPanes];                   // signed; launcher height in icon rows
  WCHAR PaneTitles[MaxPanes][PaneTitleUnits];  // NUL-terminated
};
static_assert(sizeof(Settings) == 340, "the stored record is 340 bytes");
static_assert(offsetof(Settings, Flags) == 0);
static_assert(offsetof(Settings, RefreshSeconds) == 4);
static_assert(offsetof(Settings, CurrentPane) == 8);
static_assert(offsetof(Settings, PaneCount) == 12);
static_assert(offsetof(Settings, PaneLines) == 16);
static_assert(offsetof(Settings, PaneTitles) == 28);

// Fills the record with zeros and reads "Settings" into it. A shorter value fills the start and
// counts as read; a missing, unreadable or longer value is a failed read (the record stays zero).
// bytesRead (may be null) receives how many bytes of the record the value filled.
BOOL ReadSettings(DWORD* bytesRead);
void SaveSettings();

// Brings a record read from storage into the ranges the program relies on: PaneCount 1..6,
// CurrentPane below PaneCount, no negative PaneLines, every title slot terminated.
void NormalizeSettings(Settings* settings);
// Copies text into a pane's title slot with the 25-unit limit, zeros after it.
void SetPaneTitle(Settings* settings, int pane, const WCHAR* text);
BOOL IsFlagSet(DWORD flag);
// The highest PaneLines value the screen takes: 10 on a portrait screen, 6 otherwise.
SHORT PaneLinesLimit();
// PaneLines of the current pane (0 if CurrentPane were ever out of range).
int CurrentPaneLines();
// The refresh timer's period in milliseconds.
UINT RefreshTimerPeriod();
