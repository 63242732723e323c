#include "config/settings_dialog_common.h"

#include <windows.h>

#include <commctrl.h>

#include "app/app_state.h"
#include "resources/resource.h"

namespace {
constexpr COLORREF HeadingColour = 0x00FF0000;  // blue
constexpr WPARAM ArrowsVersion = 0x020C;
}  // namespace

void SetHeadingFont(HWND dialog) {
  SendDlgItemMessageW(dialog, IDC_HEADING, WM_SETFONT,
                      reinterpret_cast<WPARAM>(AppState.HeadingFont), TRUE);
}

BOOL HeadingColours(HDC dc, HWND control) {
  if (GetDlgCtrlID(control) != IDC_HEADING) return FALSE;
  SetTextColor(dc, HeadingColour);
  SetBkColor(dc, RGB(255, 255, 255));
  // A dialog procedure answers this message with the brush itself; handles fit its result.
  return static_cast<BOOL>(reinterpret_cast<ULONG_PTR>(GetStockObject(WHITE_BRUSH)));
}

void PrepareArrows(HWND dialog, int low, int high) {
  SendDlgItemMessageW(dialog, IDC_UPDOWN, CCM_SETVERSION, ArrowsVersion, 0);
  SendDlgItemMessageW(dialog, IDC_UPDOWN, UDM_SETRANGE32, static_cast<WPARAM>(low), high);
}

void ForgetOpenDialog(HWND dialog) {
  if (AppState.OpenDialog == dialog) AppState.OpenDialog = NULL;
}
