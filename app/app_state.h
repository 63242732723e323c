// AppState: the one process-wide state record. Every member starts zeroed (SkipFirstNotify at 1);
// start-up fills it and shutdown releases what it holds.
#pragma once
#include <windows.h>

#include <aygshell.h>

#include "config/item_list.h"
#include "config/registry_access.h"
#include "config/settings.h"
#include "launcher/icon_item.h"
#include "resources/resource.h"

constexpr int ControlPanelIconCount = IDI_CPL_COUNT;
constexpr int RowHitCount = 25;
constexpr int MenuBarButtonCount = 8;

// One strip of the painted task list: a task index, -1 for the header, -2 for the end mark.
struct RowHit {
  LONG id;
  RECT rect;
};

struct BatteryShown {
  BYTE Painted;  // 0 until the gauge is first painted
  BYTE Percent;  // the level as the device reports it (BATTERY_PERCENTAGE_UNKNOWN for none)
  BYTE Flag;     // the device's battery flags
};

struct AppStateRecord {
  // Identity and paths, fixed after start-up.
  WCHAR WindowTitle[32];
  WCHAR WindowClassName[64];
  WCHAR AppKeyPath[128];
  const WCHAR* StartMenuPath;  // the built-in default or a heap copy of the shell's path

  // Handles.
  HINSTANCE Instance;
  HWND MainWindow;
  HWND MenuBar;
  HWND LauncherWindow;
  HWND OpenDialog;  // the one open modeless dialog, 0 when none

  // Lists.
  ItemList* PaneLists[MaxPanes];
  ItemList TaskList;
  ItemList HiddenList;
  IconItem* LauncherClipboard;

  ::Settings Settings;

  // Drawing resources, created at start-up and released at shutdown.
  HBRUSH IconAreaBrushNarrow;
  HBRUSH IconAreaBrushWide;
  HBRUSH StripBrushNarrow;
  HBRUSH StripBrushWide;
  HBRUSH WhiteBrush;
  HBRUSH PaleBrush;
  HBRUSH ButtonFaceBrush;
  HFONT ListFont;
  HFONT HeadingFont;
  HFONT MarkerFont;
  HICON AppIcon;
  HICON HeaderIcon;
  HICON FolderIcon;
  HICON DeviceIcon;
  HICON DropDownIcon;
  HICON ControlPanelIcons[ControlPanelIconCount];

  // Title-bar notification, menu bar and platform entries.
  SHNOTIFICATIONDATA TitleBarNotification;  // all zero unless the icon was added
  HICON NotificationIcon;
  BYTE SkipFirstNotify = 1;                   // the first title-bar notification message is ignored
  CHANGEDISPLAYSETTINGSEX DisplaySettingsFn;  // null: no screen rotation anywhere
  DWORD ConfirmActive;                        // 1 while a device-action question is open
  LPCWSTR MenuBarTips[MenuBarButtonCount];    // must outlive the menu bar

  // What the battery gauge shows, so that a refresh tick repaints it only when that changed.
  BatteryShown GaugeShown;

  // Task list painting and hit testing.
  RowHit RowHits[RowHitCount];
  LONG RowSlot;
  RECT PaintCursor;
  LONG PaintLimit;
  LONG PageRows;
  LONG FirstVisibleTask;
  HDC PaintDC;
  LONG LastHit;

  // The shared icons of IconItem and the display's density.
  SharedIcons Icons;

  // Add Icon dialog: browsing state kept from one opening to the next.
  WCHAR BrowseFolder[MAX_PATH];
  WCHAR BrowseFolderLabel[MAX_PATH];
  WCHAR BrowseFilter[8];
  WCHAR BrowseFilterLabel[6];
  BYTE BrowseStateSet;

  // Pane Settings dialog: set by "Delete Pane" so that closing writes nothing over another pane.
  BYTE PaneDeleted;
};

// On the simulated device each process runs on a thread of its own inside one host process, so
// a plain global would be shared by two copies of the program (a second start) and across
// tests; thread_local gives each process its own record, zeroed at its start, as the device does.
extern thread_local AppStateRecord AppState;

// The built-in Start-menu folder, used when the shell names none.
extern const WCHAR DefaultStartMenuPath[];
