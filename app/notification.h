// The optional notification icon in the shell's title bar (id 13480). A tap on it reaches the
// main window as WM_NOTIFY.
#pragma once
#include <windows.h>

// The program's own fixed class identifier of the notification: the same in every build, so
// that a notification left behind by an earlier run is found and removed.
extern const CLSID TitleBarNotificationClass;

// Fills AppState.TitleBarNotification, removes any notification an earlier run left, and adds
// it. The shell's result: 0 for success.
LRESULT AddTitleBarNotification();
// Removes the notification named by the class and id held in AppState.TitleBarNotification.
void RemoveTitleBarNotification();
