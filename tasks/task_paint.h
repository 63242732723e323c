// Painting of the task list in the main window.
#pragma once
#include <windows.h>

// Paints the whole task list: the header strip and one row per task from FirstVisibleTask.
void PaintTaskList();
