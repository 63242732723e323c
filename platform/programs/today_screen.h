// The Today screen that the shell program shows when no program is in front.
#pragma once
#include <windows.h>

namespace programs {

void FillSolid(HDC dc, RECT rect, COLORREF colour);
// Paints the Today screen into a DC on the desktop window's client area.
void PaintToday(HDC dc, const RECT& client);

}  // namespace programs
