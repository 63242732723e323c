/*
 * Answers the <cpl.h> messages for the cplmain.cpl applet from the page list in the registry,
 * which it reads afresh for each message, so the answers follow whatever the registry holds at
 * that moment. CPL_NEWINQUIRE describes one page by its name, and CPL_DBLCLK starts the
 * control-panel program with a command line naming the library, the page and tab 0.
 * RegisterControlPanelLibrary makes the exported entry reachable through the kernel's library
 * list.
 */
#include "programs/control_panel_applet.h"

#include <cpl.h>

#include <algorithm>
#include <string>

#include "kernel/text.h"
#include "programs/control_panel_pages.h"

namespace programs {

namespace {

constexpr LONG kDone = 0;
constexpr LONG kRefused = kAppletRefused;

// Copies a text into a fixed field, cut to fit with its terminator.
template <size_t N>
void CopyField(WCHAR (&field)[N], const std::u16string& text) {
  // A longer text is cut to leave room for the terminator: with N = 32, a 40-character name keeps
  // 31 characters and a 0.
  size_t n = std::min(text.size(), N - 1);
  std::copy(text.begin(), text.begin() + n, field);
  field[n] = 0;
}

LONG OnInit() {
  // Answers 1 whenever the value can be read, even when it lists no pages; 0 only when the key or
  // value is missing.
  return ControlPanelPages() ? 1 : 0;
}

LONG OnGetCount() {
  std::optional<std::vector<std::u16string>> pages = ControlPanelPages();
  return pages ? static_cast<LONG>(pages->size()) : 0;
}

LONG OnNewInquire(LPARAM page, NEWCPLINFO* info) {
  std::optional<std::u16string> name = ControlPanelPageName(page);
  // The page is checked before the record, so an unknown page is refused even with a well-formed
  // record.
  if (!name || !info || info->dwSize != sizeof(NEWCPLINFO)) return kRefused;
  *info = NEWCPLINFO{};
  info->dwSize = sizeof(NEWCPLINFO);
  // Carries the page number back to the caller in lData.
  info->lData = static_cast<LONG>(page);
  CopyField(info->szName, *name);
  CopyField(info->szInfo, *name);
  return kDone;
}

// Opens a page as the device does: the control-panel program shows it.
LONG OnDoubleClick(LPARAM page) {
  if (!ControlPanelPageName(page)) return kRefused;
  // For page 3 this gives "cplmain.cpl,3,0", the form ParseControlPanelCommand reads back as page
  // 3, tab 0.
  std::u16string command =
      std::u16string(kControlPanelLibrary) + u"," + kernel::Utf16(std::to_string(page)) + u",0";
  PROCESS_INFORMATION started{};
  // CreateProcessW may write into its command-line buffer, so it gets the string's own writable
  // data.
  if (!CreateProcessW(kControlPanelProgram, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, nullptr, &started))
    return kRefused;
  // Both handles are closed at once: the applet does not wait for the control panel.
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return kDone;
}

}  // namespace

LONG AnswerAppletMessage(UINT message, LPARAM page, LPARAM record) {
  switch (message) {
    case CPL_INIT: return OnInit();
    case CPL_GETCOUNT: return OnGetCount();
    case CPL_NEWINQUIRE: return OnNewInquire(page, reinterpret_cast<NEWCPLINFO*>(record));
    case CPL_DBLCLK: return OnDoubleClick(page);
    case CPL_INQUIRE: return kRefused;
    // Any message not named here also answers 0.
    default: return kDone;  // CPL_SELECT, CPL_STOP, CPL_EXIT: nothing to do
  }
}

void RegisterControlPanelLibrary(kernel::Kernel& kernel) {
  kernel.AddLibrary(
      {kControlPanelLibrary, {{u"CPlApplet", 0, kernel::ExportOf(&ControlPanelApplet)}}});
}

}  // namespace programs
