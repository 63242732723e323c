/*
 * Paints inside the BeginPaint to EndPaint span that one object's lifetime covers; paint_ is
 * declared before dc_, so BeginPaint fills it first.
 */
#include "programs/white_page.h"

#include "programs/today_screen.h"

namespace programs {

WhitePage::WhitePage(HWND window, COLORREF text)
    : window_(window), dc_(BeginPaint(window, &paint_)) {
  GetClientRect(window, &client_);
  FillSolid(dc_, client_, RGB(0xFF, 0xFF, 0xFF));
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, text);
}

WhitePage::~WhitePage() {
  EndPaint(window_, &paint_);
}

}  // namespace programs
