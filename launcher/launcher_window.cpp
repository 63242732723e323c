#include "launcher/launcher_window.h"

#include "app/app_ids.h"
#include "app/app_state.h"
#include "launcher/launcher_input.h"

namespace {

LRESULT OnLauncherPaint(HWND window) {
  PlaceLauncherWindow(window);
  PAINTSTRUCT paint;
  memset(&paint, 0, sizeof(paint));
  BeginPaint(window, &paint);
  PaintGaugeStrip(window);
  PaintPaneIcons(window);
  EndPaint(window, &paint);
  return 0;
}

}  // namespace

// A dialog procedure answers TRUE for what it handled; everything else gets the dialog
// manager's own handling, which ends in DefWindowProcW.
INT_PTR CALLBACK LauncherProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: OnLauncherPaint(window); return TRUE;
    case WM_HELP: OnLauncherHelp(window); return TRUE;
    case WM_LBUTTONDOWN: return OnLauncherTap(window, message, wParam, lParam) ? TRUE : FALSE;
    default: return FALSE;
  }
}

void PlaceLauncherWindow(HWND window) {
  int height = IconLineHeight * CurrentPaneLines();
  int top = GetSystemMetrics(SM_CYSCREEN) - height - LauncherBaseHeight - MenuBarHeight;
  MoveWindow(window, 0, top, GetSystemMetrics(SM_CXSCREEN), height + LauncherBaseHeight, FALSE);
}
