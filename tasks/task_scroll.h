// Scrolling of the task list by whole rows, from the scroll bar and the cursor keys.
#pragma once
#include <windows.h>

// parameter: the scroll code in its low 16 bits (for code 4 the position in the high 16 bits).
// Returns 0.
LRESULT ScrollTaskList(HWND window, WPARAM parameter);
