// Turning a top-level window into a task record.
#pragma once
#include <windows.h>

#include "launcher/icon_item.h"

// A new task record (seen mark MarkNew, no tray id, not hidden) for a window that qualifies,
// else null: no program file, no backslash in it, an empty title (except the calculator's), the
// shell's own program, or the program's own name in the title. Null also when out of memory.
IconItem* ReadTaskWindow(HWND window);
