// Bringing Velloran forward over the other programs, from its own tray icon and its title-bar
// notification.
#pragma once
#include <windows.h>

// Brings the system's windows forward: the task list scrolled to its top, the launcher shown
// in front together with the windows it owns.
void BringSystemForward();
