// The display's orientation, through the display-settings function looked up at start-up
// (AppState.DisplaySettingsFn): the record that asks about it or sets it, and whether the
// display turns at all.
#pragma once
#include <windows.h>

// A display-mode record with its size, these fields and the orientation set, every other field
// zero. fields: DM_DISPLAYORIENTATION to ask how the display stands or to turn it,
// DM_DISPLAYQUERYORIENTATION to ask which turns it can make.
DEVMODEW OrientationRecord(DWORD fields, DWORD orientation);
// Whether the display answers the orientation query, so that rotation can be offered (in the
// program menu and in the menu bar's Tools menu).
BOOL DisplayCanRotate();
