#include "programs/help_window.h"

#include <algorithm>
#include <vector>

#include "programs/help_viewer.h"
#include "programs/program_window.h"
#include "programs/today_screen.h"
#include "programs/white_page.h"

namespace programs {

namespace {

constexpr char16_t kHelpPageClass[] = u"PegHelpPage";
// The page's user data: 1 while it lists the contents, each line an entry to open.
constexpr LONG kHelpListsContents = 1;
constexpr UINT kHelpPageFormat = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;
constexpr UINT kHelpEntryFormat = DT_LEFT | DT_SINGLELINE | DT_NOPREFIX;
constexpr COLORREF kHelpEntryColour = RGB(0x00, 0x00, 0xC0);  // an entry reads as a link
// Keys of a full keyboard (page up, page down, end, home); the device's header names only the
// keys of its own pad.
constexpr UINT kHelpKeyPageUp = 0x21, kHelpKeyPageDown = 0x22, kHelpKeyEnd = 0x23,
               kHelpKeyHome = 0x24;

bool ListsHelpContents(HWND page) {
  return GetWindowLongW(page, GWL_USERDATA) == kHelpListsContents;
}

std::u16string HelpPageText(HWND page) {
  std::u16string text(static_cast<size_t>(GetWindowTextLengthW(page)) + 1, u'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(page, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The page's text split at its line breaks: the paragraphs of a page, or the entries of the
// contents.
std::vector<std::u16string> HelpParagraphs(const std::u16string& text) {
  std::vector<std::u16string> paragraphs;
  size_t start = 0;
  for (size_t end; (end = text.find(u'\n', start)) != std::u16string::npos; start = end + 1)
    paragraphs.push_back(text.substr(start, end - start));
  if (start < text.size()) paragraphs.push_back(text.substr(start));
  return paragraphs;
}

// The page's text laid out at its width: each paragraph wrapped to whole lines (an entry of the
// contents keeps to one line), and where each starts.
struct HelpLayout {
  int line_height = 1;
  std::vector<std::u16string> paragraphs;
  std::vector<int> first_line;  // per paragraph
  int lines = 0;                // in all
};

HelpLayout LayOutHelpPage(HWND page) {
  RECT client;
  GetClientRect(page, &client);
  HDC dc = GetDC(page);
  RECT one{0, 0, client.right, 0};
  DrawTextW(dc, u"Ag", -1, &one, kHelpEntryFormat | DT_CALCRECT);
  HelpLayout layout;
  layout.line_height = std::max<int>(1, one.bottom - one.top);
  layout.paragraphs = HelpParagraphs(HelpPageText(page));
  bool contents = ListsHelpContents(page);
  for (const std::u16string& paragraph : layout.paragraphs) {
    layout.first_line.push_back(layout.lines);
    RECT wrapped{0, 0, client.right, 0};
    if (!contents) DrawTextW(dc, paragraph.c_str(), -1, &wrapped, kHelpPageFormat | DT_CALCRECT);
    int height = wrapped.bottom - wrapped.top;
    layout.lines += std::max(1, (height + layout.line_height - 1) / layout.line_height);
  }
  ReleaseDC(page, dc);
  return layout;
}

SCROLLINFO HelpPageBar(HWND page) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  GetScrollInfo(page, SB_VERT, &info);
  return info;
}

// The first line shown goes to `line`, kept where the last page of text still fills the
// view, and the page is painted again at once.
void ScrollHelpPage(HWND page, int line) {
  SCROLLINFO bar = HelpPageBar(page);
  int last = std::max(bar.nMin, bar.nMax - static_cast<int>(bar.nPage) + 1);
  SetScrollPos(page, SB_VERT, std::clamp(line, bar.nMin, last), TRUE);
  InvalidateRect(page, nullptr, TRUE);
  UpdateWindow(page);
}

// The bar's range is a position a line; its page the lines the view shows whole.
void FitHelpBar(HWND page) {
  HelpLayout layout = LayOutHelpPage(page);
  RECT client;
  GetClientRect(page, &client);
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMax = std::max(0, layout.lines - 1);
  info.nPage = static_cast<UINT>(std::max<LONG>(1, client.bottom / layout.line_height));
  SetScrollInfo(page, SB_VERT, &info, TRUE);
  ScrollHelpPage(page, HelpPageBar(page).nPos);
}

// Where a scroll code takes the first line: a page keeps one line of the last in view.
int HelpScrollTarget(const SCROLLINFO& bar, UINT code, int thumb) {
  int step = std::max(1, static_cast<int>(bar.nPage) - 1);
  switch (code) {
    case SB_LINEUP: return bar.nPos - 1;
    case SB_LINEDOWN: return bar.nPos + 1;
    case SB_PAGEUP: return bar.nPos - step;
    case SB_PAGEDOWN: return bar.nPos + step;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return thumb;
    case SB_TOP: return bar.nMin;
    case SB_BOTTOM: return bar.nMax;
    default: return bar.nPos;
  }
}

void OnHelpVScroll(HWND page, WPARAM wParam) {
  UINT code = LOWORD(wParam);
  if (code == SB_ENDSCROLL) return;
  ScrollHelpPage(page,
                 HelpScrollTarget(HelpPageBar(page), code, static_cast<short>(HIWORD(wParam))));
}

void OnHelpKey(HWND page, UINT vk) {
  switch (vk) {
    case VK_UP: OnHelpVScroll(page, SB_LINEUP); break;
    case VK_DOWN: OnHelpVScroll(page, SB_LINEDOWN); break;
    case VK_LEFT:
    case kHelpKeyPageUp: OnHelpVScroll(page, SB_PAGEUP); break;
    case VK_RIGHT:
    case kHelpKeyPageDown: OnHelpVScroll(page, SB_PAGEDOWN); break;
    case kHelpKeyHome: OnHelpVScroll(page, SB_TOP); break;
    case kHelpKeyEnd: OnHelpVScroll(page, SB_BOTTOM); break;
    default: break;
  }
}

// Shows a text from its first line: a page's, or the contents (one entry a line).
void ShowHelpText(HWND page, const std::u16string& text, bool contents) {
  SetWindowLongW(page, GWL_USERDATA, contents ? kHelpListsContents : 0);
  SetWindowTextW(page, text.c_str());
  SetScrollPos(page, SB_VERT, 0, FALSE);
  FitHelpBar(page);
}

std::u16string HelpContentsText(const DocumentReader& read) {
  std::u16string text;
  for (const HelpPage& entry : HelpContents(read))
    text += (text.empty() ? u"" : u"\n") + entry.title;
  return text;
}

// A tap on an entry of the contents opens its page.
void OnHelpTap(HWND page, int y) {
  if (!ListsHelpContents(page) || y < 0) return;
  int entry = HelpPageBar(page).nPos + y / LayOutHelpPage(page).line_height;
  std::vector<HelpPage> contents = HelpContents(&ReadDeviceFile);
  if (entry >= static_cast<int>(contents.size())) return;
  std::u16string address = u"file:" + contents[static_cast<size_t>(entry)].file_name;
  ShowHelpText(page, HelpViewerText(address, &ReadDeviceFile), false);
}

// Only the paragraphs in view are drawn, each from the line it starts on.
void OnHelpPaint(HWND page) {
  bool contents = ListsHelpContents(page);
  WhitePage paint(page, contents ? kHelpEntryColour : RGB(0, 0, 0));
  HDC dc = paint.dc();
  const RECT& client = paint.client();
  HelpLayout layout = LayOutHelpPage(page);
  int first = HelpPageBar(page).nPos;
  for (size_t i = 0; i < layout.paragraphs.size(); ++i) {
    int top = (layout.first_line[i] - first) * layout.line_height;
    int next = i + 1 < layout.paragraphs.size() ? layout.first_line[i + 1] : layout.lines;
    int bottom = (next - first) * layout.line_height;
    if (bottom <= 0) continue;
    if (top >= client.bottom) break;
    RECT at{client.left, top, client.right, bottom};
    DrawTextW(dc, layout.paragraphs[i].c_str(), -1, &at,
              contents ? kHelpEntryFormat : kHelpPageFormat);
  }
}

LRESULT CALLBACK HelpPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: OnHelpPaint(page); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: FitHelpBar(page); return 0;
    case WM_VSCROLL: OnHelpVScroll(page, wParam); return 0;
    case WM_KEYDOWN: OnHelpKey(page, static_cast<UINT>(wParam)); return 0;
    case WM_LBUTTONUP: OnHelpTap(page, static_cast<short>(HIWORD(lParam))); return 0;
    default: return DefWindowProcW(page, message, wParam, lParam);
  }
}

}  // namespace

void ShowHelp(HWND viewer, const std::u16string& command_line, const DocumentReader& read) {
  WNDCLASSW cls{};
  cls.lpfnWndProc = &HelpPageProc;
  cls.lpszClassName = kHelpPageClass;
  RegisterClassW(&cls);  // fails harmlessly when an earlier page registered it
  RECT client;
  GetClientRect(viewer, &client);
  HWND page = CreateWindowExW(
      0, kHelpPageClass, u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, kProgramBodyLeft, kProgramBodyTop,
      client.right - 2 * kProgramBodyLeft, client.bottom - kProgramBodyTop - kProgramBodyLeft,
      viewer, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kProgramBodyId)), nullptr, nullptr);
  if (!page) return;
  // The viewer took the focus when it showed, before it had a page to pass it to.
  if (GetFocus() == viewer) SetFocus(page);
  if (!AsksForContents(command_line)) {
    ShowHelpText(page, HelpViewerText(command_line, read), false);
    return;
  }
  std::u16string contents = HelpContentsText(read);
  if (contents.empty())
    ShowHelpText(page, u"There are no help pages in \\Windows.", false);
  else
    ShowHelpText(page, contents, true);
}

}  // namespace programs
