/*
 * Runs the control panel as a single window per class. The command line becomes a view, a page and
 * a tab, which is sent to a window of the same class if one is running; the second process then
 * ends. Otherwise a new window is made. The window keeps its current view packed into its user
 * data, and painting unpacks it. Painting draws the page's name and tab, or the list of pages read
 * from the registry. Page names are looked up again at each paint, so a page removed from the
 * registry falls back to the list.
 */
#include "programs/control_panel_window.h"

#include <optional>
#include <vector>

#include "kernel/kernel.h"
#include "kernel/text.h"
#include "programs/control_panel_applet.h"
#include "programs/control_panel_pages.h"
#include "programs/program_window.h"
#include "programs/today_screen.h"
#include "programs/white_page.h"

namespace programs {

namespace {

constexpr char16_t kDefaultClass[] = u"CtlPnl";
constexpr char16_t kListTitle[] = u"Settings";
// Sent by a second start to the running window: wParam the page (-1: the list), lParam the tab.
constexpr UINT kOpenViewMessage = WM_USER + 1;
constexpr int kLineHeight = 16;

std::u16string Trimmed(const std::u16string& text) {
  size_t first = text.find_first_not_of(u' ');
  if (first == std::u16string::npos) return u"";
  // Only spaces are trimmed: "  3 " gives "3", and a part of spaces alone gives an empty part,
  // which Number rejects.
  return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

std::vector<std::u16string> SplitAtCommas(const std::u16string& text) {
  std::vector<std::u16string> parts;
  size_t start = 0;
  // "cplmain.cpl, 2 ,1" gives three parts; the last part is always added, so text without commas
  // gives one part.
  for (size_t comma; (comma = text.find(u',', start)) != std::u16string::npos; start = comma + 1)
    parts.push_back(Trimmed(text.substr(start, comma - start)));
  parts.push_back(Trimmed(text.substr(start)));
  return parts;
}

// A decimal number of up to four digits, or nullopt.
std::optional<int> Number(const std::u16string& text) {
  // Four digits keep the value at or below 9999, so a page plus one fits the 16-bit half of the
  // packed view.
  if (text.empty() || text.size() > 4) return std::nullopt;
  int value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  return value;
}

// The view's page name, or nullopt for the list (a page that does not exist shows the list).
std::optional<std::u16string> PageName(const ControlPanelView& view) {
  return view.page < 0 ? std::nullopt : ControlPanelPageName(view.page);
}

// The window keeps its view in its user data: the page plus one (0: the list) and the tab.
LONG PackView(const ControlPanelView& view) {
  // Page 2 on tab 1 packs to low word 3, high word 1; the list (page -1) packs to low word 0.
  return static_cast<LONG>(MAKELONG(static_cast<WORD>(view.page + 1), static_cast<WORD>(view.tab)));
}
ControlPanelView ViewOf(HWND window) {
  LONG packed = GetWindowLongW(window, GWL_USERDATA);
  // A window whose user data is still 0 unpacks to the list on tab 0.
  return {static_cast<int>(LOWORD(packed)) - 1, static_cast<int>(HIWORD(packed))};
}

void ShowView(HWND window, const ControlPanelView& asked) {
  std::optional<std::u16string> name = PageName(asked);
  // A page that does not exist is stored as the list on tab 0, so the stored view and the title
  // agree.
  ControlPanelView view = name ? asked : ControlPanelView{};
  SetWindowLongW(window, GWL_USERDATA, PackView(view));
  SetWindowTextW(window, name ? name->c_str() : kListTitle);
  InvalidateRect(window, nullptr, TRUE);
}

void DrawLine(HDC dc, const RECT& client, int line, const std::u16string& text, UINT align) {
  // Line n spans 16 pixels starting 4 + 16·n below the client top, inset 8 pixels on each side.
  RECT row{client.left + 8, client.top + 4 + line * kLineHeight, client.right - 8,
           client.top + 4 + (line + 1) * kLineHeight};
  DrawTextW(dc, text.c_str(), -1, &row, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// A page: its name, then the tab it opened on.
void PaintPage(HDC dc, const RECT& client, const std::u16string& name, int tab) {
  DrawLine(dc, client, 0, name, DT_CENTER);
  DrawLine(dc, client, 1, u"Tab " + kernel::Utf16(std::to_string(tab)), DT_CENTER);
}

// The list: the title, then each page's name on a line of its own.
void PaintList(HDC dc, const RECT& client) {
  DrawLine(dc, client, 0, kListTitle, DT_CENTER);
  // An unreadable page list draws the title alone.
  std::vector<std::u16string> pages = ControlPanelPages().value_or(std::vector<std::u16string>{});
  for (size_t i = 0; i < pages.size(); ++i)
    DrawLine(dc, client, static_cast<int>(i) + 1, pages[i], DT_LEFT);
}

void OnControlPanelPaint(HWND window) {
  WhitePage paint(window);
  ControlPanelView view = ViewOf(window);
  if (std::optional<std::u16string> name = PageName(view))
    PaintPage(paint.dc(), paint.client(), *name, view.tab);
  else
    PaintList(paint.dc(), paint.client());
}

LRESULT CALLBACK ControlPanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: OnControlPanelPaint(window); return 0;
    case kOpenViewMessage:
      // Page -1 sent as WPARAM comes back as -1 through the int cast.
      ShowView(window, {static_cast<int>(wParam), static_cast<int>(lParam)});
      return 0;
    default: return ProgramWindowProc(window, message, wParam, lParam);  // closing, the rest
  }
}

std::u16string ClassOf(const kernel::Process& process) {
  const auto& windows = process.description.windows;
  // A second start finds the running window by this class, so both starts must resolve the same
  // name: the first described window's class, else "CtlPnl".
  return windows.empty() || windows[0].class_name.empty() ? kDefaultClass : windows[0].class_name;
}

HWND MakeControlPanelWindow(kernel::Kernel& kernel, const kernel::Process& process,
                            const std::u16string& class_name, RECT rect) {
  WNDCLASSW cls{};
  cls.lpfnWndProc = &ControlPanelProc;
  cls.cbWndExtra = kProgramWindowExtra;  // a program window: it closes as one
  cls.hInstance = process.module;
  cls.lpszClassName = class_name.c_str();
  RegisterClassW(&cls);  // fails harmlessly when an earlier start registered it
  // The window is titled "Settings" until ShowView sets the view's title.
  HWND window = CreateWindowExW(0, class_name.c_str(), kListTitle, WS_VISIBLE | WS_CLIPCHILDREN,
                                rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                nullptr, nullptr, process.module, nullptr);
  if (window) KeepKernel(window, kernel);
  return window;
}

}  // namespace

ControlPanelView ParseControlPanelCommand(const std::u16string& command_line) {
  std::vector<std::u16string> parts = SplitAtCommas(command_line);
  // Fewer than two parts or another library shows the list; the library name is compared ignoring
  // case.
  if (parts.size() < 2 || !kernel::EqualsNoCase(parts[0], kControlPanelLibrary)) return {};
  std::optional<int> page = Number(parts[1]);
  // A missing tab is 0: "cplmain.cpl,2" gives page 2, tab 0, while "cplmain.cpl,x,1" gives the
  // list.
  std::optional<int> tab = parts.size() > 2 ? Number(parts[2]) : 0;
  if (!page || !tab) return {};
  return {*page, *tab};
}

void StartControlPanel(kernel::Kernel& kernel, kernel::Process& process, RECT rect) {
  ControlPanelView view = ParseControlPanelCommand(process.command_line);
  std::u16string class_name = ClassOf(process);
  if (HWND running = FindWindowW(class_name.c_str(), nullptr)) {
    // SendMessageW returns once the running window has stored and titled the view; this process
    // then ends with code 0.
    SendMessageW(running, kOpenViewMessage, static_cast<WPARAM>(view.page), view.tab);
    SetForegroundWindow(running);
    kernel.ProgramEnded(process.pid, 0);
    return;
  }
  HWND window = MakeControlPanelWindow(kernel, process, class_name, rect);
  if (!window) return;
  ShowView(window, view);
  SetForegroundWindow(window);
}

}  // namespace programs
