#include "programs/today_screen.h"

namespace programs {

void FillSolid(HDC dc, RECT rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

// A band with its name under the title bar, and the shell's own menu bar at the bottom, as the
// device shows them when no program is in front.
void PaintToday(HDC dc, const RECT& client) {
  int caption = GetSystemMetrics(SM_CYCAPTION);
  int bar = GetSystemMetrics(SM_CYMENU);
  FillSolid(dc, client, RGB(0xDD, 0xE8, 0xF5));
  RECT band{0, caption, client.right, caption + 22};
  FillSolid(dc, band, RGB(0x30, 0x58, 0xA0));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0xFF, 0xFF, 0xFF));
  RECT text{band.left + 6, band.top, band.right, band.bottom};
  DrawTextW(dc, u"Today", -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  RECT menu{0, client.bottom - bar, client.right, client.bottom};
  FillSolid(dc, menu, RGB(0xD6, 0xD3, 0xCE));
  RECT line{0, menu.top, client.right, menu.top + 1};
  FillSolid(dc, line, RGB(0x80, 0x80, 0x80));
  SetTextColor(dc, RGB(0, 0, 0));
  RECT label{menu.left + 8, menu.top, menu.right, menu.bottom};
  DrawTextW(dc, u"New", -1, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace programs
