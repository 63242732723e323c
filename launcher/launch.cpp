#include "launcher/launch.h"

#include <windows.h>

#include <cpl.h>
#include <shellapi.h>
#include <stdio.h>

#include "app/app_state.h"
#include "launcher/icon_item.h"

namespace {

constexpr int CommandLineSize = MAX_PATH;
const WCHAR ControlPanelLibrary[] = TEXT("cplmain.cpl");
const WCHAR ControlPanelEntry[] = TEXT("CPlApplet");
const WCHAR ControlPanelProgram[] = TEXT("\\Windows\\ctlpnl.exe");
const WCHAR HelpViewerProgram[] = TEXT("peghelp.exe");
// The page number whose search word ("Sounds") is replaced by the page's full menu label.
constexpr int SoundsPageNumber = 9;
// The backlight's page, whose search word ("ight") is no label of its own.
constexpr int BacklightPageNumber = 6;
constexpr size_t BacklightWordLength = 4;

// The control panel's applet entry, loaded anew on each call; the platform keeps one copy of
// the library loaded, so nothing is freed.
APPLET_PROC LoadControlPanel() {
  HMODULE library = LoadLibraryW(ControlPanelLibrary);
  if (library == NULL) return NULL;
  FARPROC found = GetProcAddressW(library, ControlPanelEntry);
  // Through the generic function type, which converts to any other without a warning.
  return reinterpret_cast<APPLET_PROC>(reinterpret_cast<void (*)(void)>(found));
}

void CopyLabel(WCHAR* label, LPCWSTR text) {
  wcsncpy(label, text, ControlPanelLabelSize - 1);
  label[ControlPanelLabelSize - 1] = 0;
}

// Searches the control panel's pages for word; fills page when one matches.
void SearchControlPanel(APPLET_PROC applet, LPCWSTR word, int fallbackNumber,
                        ControlPanelPage* page) {
  HWND owner = AppState.MainWindow;
  if (applet(owner, CPL_INIT, 0, 0) == 0) return;
  LONG count = applet(owner, CPL_GETCOUNT, 0, 0);
  for (LONG i = 0; i < count; i++) {
    NEWCPLINFO info;
    memset(&info, 0, sizeof(info));
    info.dwSize = sizeof(info);
    if (applet(owner, CPL_NEWINQUIRE, i, reinterpret_cast<LPARAM>(&info)) != 0) return;
    info.szName[ControlPanelLabelSize - 1] = 0;
    if (wcsstr(info.szName, word) == NULL) continue;
    page->Number = static_cast<int>(i);
    CopyLabel(page->Label,
              fallbackNumber == SoundsPageNumber ? TEXT("Sounds && Notifications") : info.szName);
    return;
  }
}

}  // namespace

void LaunchItem(const IconItem* item) {
  if (item->Path != NULL) {
    SHELLEXECUTEINFO info;
    memset(&info, 0, sizeof(info));
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = TEXT("open");
    info.lpFile = item->Path;
    // The started program is not waited for; its handle is only released.
    if (ShellExecuteEx(&info) && info.hProcess != NULL) CloseHandle(info.hProcess);
    return;
  }
  APPLET_PROC applet = LoadControlPanel();
  if (applet != NULL) applet(NULL, CPL_DBLCLK, static_cast<LPARAM>(item->TrayId), 0);
}

void OpenControlPanelPage(int number) {
  WCHAR commandLine[CommandLineSize];
  _snwprintf(commandLine, CommandLineSize, TEXT("cplmain.cpl,%d,%d"), number, 0);
  PROCESS_INFORMATION started;
  memset(&started, 0, sizeof(started));
  if (CreateProcessW(ControlPanelProgram, commandLine, NULL, NULL, FALSE, 0, NULL, NULL, NULL,
                     &started)) {
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
  }
}

ControlPanelPage LookUpControlPanelPage(LPCWSTR word, int fallbackNumber) {
  ControlPanelPage page;
  page.Number = fallbackNumber;
  CopyLabel(page.Label, word);
  APPLET_PROC applet = LoadControlPanel();
  if (applet != NULL) SearchControlPanel(applet, word, fallbackNumber, &page);
  if (page.Number == BacklightPageNumber && wcslen(page.Label) == BacklightWordLength) {
    CopyLabel(page.Label, TEXT("Screen Light"));
  }
  return page;
}

BOOL OpenHelpTopic(LPCWSTR topic) {
  // A long title or topic is cut to the buffer, never written past it.
  WCHAR commandLine[CommandLineSize];
  _snwprintf(commandLine, CommandLineSize, TEXT("file:%s.htm#%s"), AppState.WindowTitle, topic);
  commandLine[CommandLineSize - 1] = 0;
  return CreateProcessW(HelpViewerProgram, commandLine, NULL, NULL, FALSE, 0, NULL, NULL, NULL,
                        NULL);
}
