#include "config/about_dialog.h"

#include <stdio.h>

#include "app/app_state.h"
#include "app/dialog_templates.h"
#include "app/shell_services.h"
#include "resources/resource.h"

const WCHAR MakerWebAddress[] = TEXT("http://www.brimwell.example/");

namespace {

constexpr COLORREF HeadingColour = 0x007F0000;  // dark blue
constexpr COLORREF LinkColour = 0x00FF0000;     // blue

BOOL OnAboutInit(HWND dialog) {
  InitFullScreenDialog(dialog);
  SendDlgItemMessageW(dialog, IDC_HEADING, WM_SETFONT,
                      reinterpret_cast<WPARAM>(AppState.HeadingFont), TRUE);
  SetDlgItemTextW(dialog, IDC_HEADING, AppState.WindowTitle);
  WCHAR version[16];
  _snwprintf(version, 16, TEXT("v%d.%d"), VELLORAN_VERSION_MAJOR, VELLORAN_VERSION_MINOR);
  version[15] = 0;
  SetDlgItemTextW(dialog, IDC_VERSION, version);
  return TRUE;
}

// The heading and version in dark blue, the maker's line in blue, all on white; other statics
// keep the dialog's default colours.
BOOL OnAboutStaticColour(HDC dc, HWND control) {
  COLORREF colour;
  switch (GetDlgCtrlID(control)) {
    case IDC_HEADING:
    case IDC_VERSION: colour = HeadingColour; break;
    case IDC_MAKER_LINK: colour = LinkColour; break;
    default: return FALSE;
  }
  SetTextColor(dc, colour);
  SetBkColor(dc, RGB(255, 255, 255));
  // A dialog procedure answers this message with the brush itself; handles fit its result.
  return static_cast<BOOL>(reinterpret_cast<ULONG_PTR>(GetStockObject(WHITE_BRUSH)));
}

void OpenMakerWebPage() {
  // The command line is written to by CreateProcessW on some devices, so it is a copy.
  WCHAR commandLine[MAX_PATH];
  wcsncpy(commandLine, MakerWebAddress, MAX_PATH - 1);
  commandLine[MAX_PATH - 1] = 0;
  PROCESS_INFORMATION process;
  memset(&process, 0, sizeof(process));
  if (!CreateProcessW(TEXT("iexplore.exe"), commandLine, NULL, NULL, FALSE, 0, NULL, NULL, NULL,
                      &process)) {
    return;  // nothing is reported; the dialog stays open
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

BOOL OnAboutCommand(HWND dialog, WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case IDOK: DestroyWindow(dialog); return TRUE;
    case IDC_MAKER_LINK: OpenMakerWebPage(); return TRUE;
    default: return FALSE;
  }
}

BOOL OnAboutActivate(HWND dialog, WPARAM wParam) {
  // Another window became active: the dialog closes as through its Done button.
  if (LOWORD(wParam) == WA_INACTIVE) SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  return FALSE;
}

BOOL OnAboutDestroy(HWND dialog) {
  // Another dialog may already hold the slot; only this dialog's own entry is cleared.
  if (AppState.OpenDialog == dialog) AppState.OpenDialog = NULL;
  return FALSE;
}

}  // namespace

INT_PTR CALLBACK AboutDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnAboutInit(dialog);
    case WM_CTLCOLORSTATIC:
      return OnAboutStaticColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_COMMAND: return OnAboutCommand(dialog, wParam);
    case WM_ACTIVATE: return OnAboutActivate(dialog, wParam);
    case WM_DESTROY: return OnAboutDestroy(dialog);
    default: return FALSE;
  }
}

void OpenAboutDialog() {
  AppState.OpenDialog = CreateDialogFromTemplate(IDD_ABOUT, AppState.MainWindow, AboutDialog);
}
