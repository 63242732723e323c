// Resource numbers and command identifiers the program uses.
#pragma once
#include <windows.h>

// Bitmaps.
constexpr WORD BitmapPaneButtons = 150;
constexpr WORD BitmapIconAreaNarrow = 175;
constexpr WORD BitmapStripNarrow = 176;
constexpr WORD BitmapIconAreaWide = 184;
constexpr WORD BitmapStripWide = 185;

// Icons.
constexpr WORD IconApp = 110;
constexpr WORD IconDefaultProgram = 144;
constexpr WORD IconCalendar = 145;
constexpr WORD IconContacts = 146;
constexpr WORD IconTasks = 147;
constexpr WORD IconHelp = 148;
constexpr WORD IconControlPanelFirst = 155;  // seven icons, 155..161
constexpr WORD IconNotification = 174;
constexpr WORD IconHeader = 180;
constexpr WORD IconFolder = 181;
constexpr WORD IconDevice = 182;
constexpr WORD IconDropDown = 183;

// Menu-bar description and menu.
constexpr WORD MenuBarResource = 102;

// Dialog templates.
constexpr WORD DialogAbout = 103;
constexpr WORD DialogProgramSettings = 107;
constexpr WORD DialogLauncher = 153;
constexpr WORD DialogPaneSettings = 172;
constexpr WORD DialogAddIcon = 177;

// Commands of the main window.
constexpr UINT CmdRotateCounterClockwise = 112;
constexpr UINT CmdRotateClockwise = 113;
constexpr UINT CmdAbout = 40004;
constexpr UINT CmdViewMenu = 40017;  // the View button; also "Settings"
constexpr UINT CmdExit = 40023;
constexpr UINT CmdSoftReset = 40039;
constexpr UINT CmdPowerOff = 40045;
constexpr UINT CmdDisplayOff = 40046;
constexpr UINT CmdStopAll = 40048;
constexpr UINT CmdUnhideAll = 40054;
constexpr UINT CmdToggleStopMode = 40058;
constexpr UINT CmdAddNewPane = 40066;
constexpr UINT CmdPaneSettingsFirst = 40067;  // 40067..40072
constexpr UINT CmdPaneButtonFirst = 40076;    // 40076..40081
constexpr UINT CmdToolsMenu = 40082;
