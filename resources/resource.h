// Identifiers of Velloran's resources, shared by the resource script and the program.
// Plain #defines only: llvm-rc reads this file too.
#pragma once

// Version of the program, shown by the About dialog and written into the version resource.
#define VELLORAN_VERSION_MAJOR 2
#define VELLORAN_VERSION_MINOR 5

// Menu-bar description (RCDATA) and the menu that holds its two drop-down menus.
#define IDR_MENUBAR 102

// Strings.
#define IDS_TOOLS 40022
#define IDS_MENU 40064
#define IDS_VIEW 40065
// Menu-bar buttons 5 and 6 carry this string id; no string of the table has it.
#define IDS_NO_STRING 0xF96C

// Dialog templates.
#define IDD_ABOUT 103
#define IDD_PROGRAM_SETTINGS 107
#define IDD_LAUNCHER 153
#define IDD_PANE_SETTINGS 172
#define IDD_ADD_ICON 177

// Icons.
#define IDI_APP 110
#define IDI_PROGRAM 144
#define IDI_CALENDAR 145
#define IDI_CONTACTS 146
#define IDI_TASKS 147
#define IDI_HELP 148
#define IDI_CPL_SCREEN 155
#define IDI_CPL_MEMORY 156
#define IDI_CPL_BACKLIGHT 157
#define IDI_CPL_SOUNDS 158
#define IDI_CPL_MENUS 159
#define IDI_CPL_BUTTONS 160
#define IDI_CPL_TODAY 161
#define IDI_CPL_FIRST IDI_CPL_SCREEN
#define IDI_CPL_COUNT 7
#define IDI_NOTIFICATION 174
#define IDI_HEADER 180
#define IDI_FOLDER 181
#define IDI_DEVICE 182
#define IDI_DROPDOWN 183

// Bitmaps.
#define IDB_PANE_BUTTONS 150      // six 16 x 16 images, one per pane button
#define IDB_ICON_AREA_NARROW 175  // 240 x 4 pattern
#define IDB_STRIP_NARROW 176      // 240 x 4 pattern
#define IDB_ICON_AREA_WIDE 184    // 320 x 4 pattern
#define IDB_STRIP_WIDE 185        // 320 x 4 pattern
#define PANE_BUTTON_IMAGE_COUNT 6

// Commands of the main window: menu-bar buttons, View and Tools menus, program menu.
#define IDM_ROTATE_CCW 112
#define IDM_ROTATE_CW 113
#define IDM_ABOUT 40004
#define IDM_SETTINGS 40017  // also the View button of the menu bar
#define IDM_EXIT 40023
#define IDM_SOFT_RESET 40039
#define IDM_POWER_OFF 40045
#define IDM_DISPLAY_OFF 40046
#define IDM_STOP_ALL 40048
#define IDM_UNHIDE_ALL 40054
#define IDM_TOGGLE_STOP_MODE 40058
#define IDM_ADD_PANE 40066
#define IDM_PANE_SETTINGS_FIRST 40067  // 40067 + pane, panes 0 to 5
#define IDM_PANE_SETTINGS_LAST 40072
#define IDM_PANE_FIRST 40076  // menu-bar pane buttons, 40076 + pane
#define IDM_PANE_LAST 40081
#define IDM_TOOLS 40082  // the Tools button of the menu bar

// Entries of popup menus whose choice comes back from TrackPopupMenuEx (TPM_RETURNCMD).
// Task menus.
#define IDM_TASK_TITLE 40053
#define IDM_TASK_HIDE 40055
#define IDM_TASK_STOP 40056
#define IDM_TASK_ADD_TO_LAUNCHER 40059
// Launcher menus.
#define IDM_ITEM_TITLE 40053
#define IDM_ITEM_DELETE 40018
#define IDM_ITEM_ADD_NEW 40059
#define IDM_ITEM_CUT 40060
#define IDM_ITEM_COPY 40061
#define IDM_ITEM_PASTE 40062
#define IDM_ITEM_RESET_DEFAULTS 40063
#define IDM_ITEM_PANE_SETTINGS 40067
// Add Icon dialog: file filters and folder levels (40057 + depth, 0 is "My Device").
#define IDM_FILTER_EXECUTABLES 40054
#define IDM_FILTER_SHORTCUTS 40055
#define IDM_FILTER_ALL 40056
#define IDM_FOLDER_ROOT 40057

// Controls. IDC_STATIC names controls that nobody addresses.
#define IDC_STATIC (-1)
// Shared by the About and both settings dialogs: the blue heading.
#define IDC_HEADING 1007
// About dialog.
#define IDC_VERSION 1015
#define IDC_MAKER_LINK 1143
// Program Settings dialog.
#define IDC_RUN_AT_SOFT_RESET 1003
#define IDC_CONFIRM_POWER_OFF 1004
#define IDC_CONFIRM_DISPLAY_OFF 1005
#define IDC_CONFIRM_SOFT_RESET 1006
#define IDC_CONFIRM_STOP_ALL 1008
#define IDC_SHOW_TITLE_BAR_ICON 1009
#define IDC_MINIMIZE_ALL_MODE 1010
#define IDC_HIDE_TRAY_ICON 1011
#define IDC_REFRESH_SECONDS 1034
// Up-down control of both settings dialogs.
#define IDC_UPDOWN 1024
// Pane Settings dialog.
#define IDC_PANE_LINES 1035
#define IDC_PANE_TITLE 1037
#define IDC_DELETE_PANE 1135
// Add Icon dialog.
#define IDC_FILE_LIST 1136
#define IDC_FILE_NAME 1137
#define IDC_ITEM_TITLE 1138
#define IDC_FILE_LABEL 1139
#define IDC_TITLE_LABEL 1140
#define IDC_ADD 1141
#define IDC_FOLDER_BUTTON 1142
#define IDC_FILTER_BUTTON 1143
