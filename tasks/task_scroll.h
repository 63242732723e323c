// Scrolling of the task list by whole rows, from the scroll bar and the cursor keys.
#pragma once
#include <windows.h>

// The scroll bar's position is a percentage of the scrollable span.
constexpr int ScrollPositionMax = 100;

// parameter: the scroll code in its low 16 bits (for code 4 the position in the high 16 bits).
// Keeps FirstVisibleTask in 0..n-1 (0 for an empty list) and the scroll bar in 0..100, also
// when the list shrank since the last paint. Returns 0.
LRESULT ScrollTaskList(HWND window, WPARAM parameter);
// FirstVisibleTask back to the first task and the scroll bar to its top.
void ResetTaskScroll(HWND window);
