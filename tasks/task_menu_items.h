// The popup menus of the task list and the tray icons, built anew for each use. The caller
// shows the menu and destroys it (DestroyMenu) afterwards.
#pragma once
#include <windows.h>

#include "launcher/icon_item.h"

// Puts "Rotate Screen CW", "Rotate Screen CCW" and a separator at the top of the menu.
void InsertRotationEntries(HMENU menu);
// Rotation entries (when the display turns), Unhide All, Stop All, Soft Reset, Display Off,
// Power Off and Exit; the confirmable ones end in "..." while their confirmation is on.
HMENU BuildProgramMenu();
// The task's title, Stop, Hide.
HMENU BuildTaskTrayMenu(const IconItem* task);
// For a task (or null, the header and below the rows): its title, Stop, Hide or Unhide, Add To
// Launcher; then always Stop All, Unhide All and Settings.
HMENU BuildTaskListMenu(const IconItem* task);
