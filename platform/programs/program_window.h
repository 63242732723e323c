// The window procedure of every simulated program's windows.
#pragma once
#include <windows.h>

namespace programs {

LRESULT CALLBACK ProgramWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace programs
