// The wait cursor shown while the program does something that takes a while: loading or saving
// a list, stopping or unhiding the tasks, listing a folder.
#pragma once
#include <windows.h>

void ShowWaitCursor();
// Takes the wait cursor away again: no cursor shows.
void HideWaitCursor();
