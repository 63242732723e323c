// The EDIT control: one line of text typed with WM_CHAR (backspace deletes), ES_NUMBER taking
// digits only, a text limit, a selection that typing replaces, and EN_CHANGE to the parent at
// every change. The text is the window's own text, so GetWindowTextW reads it directly.
// With ES_AUTOHSCROLL the text scrolls sideways so that the caret stays in the box.
// Unlike the device: one line only, and without ES_AUTOHSCROLL typing may pass the box's width.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "controls/control_common.h"

namespace controls {

namespace {

constexpr size_t kDefaultLimit = 30000;
constexpr size_t kLargestLimit = 0x7FFFFFFE;

struct EditData : wm::WindowExtension {
  size_t anchor = 0;  // where the selection started
  size_t caret = 0;   // where it ends: the caret
  size_t limit = kDefaultLimit;
  int scroll = 0;  // ES_AUTOHSCROLL: how many pixels of the text lie left of the box
  size_t low() const { return std::min(anchor, caret); }
  size_t high() const { return std::max(anchor, caret); }
};

// Where the text sits in the control: the x of every caret position, in client pixels.
struct Layout {
  RECT area{};            // the part of the control the text may use
  std::vector<int> x;     // x[i]: left edge of character i; x[size]: the end of the text
  UINT align = DT_LEFT;   // how the text is drawn into the area
  bool scrolled = false;  // ES_AUTOHSCROLL text wider than the area: drawn from x[0], clipped
};

Layout LayOut(HWND window, HDC dc, const wm::Window& w, const EditData& data) {
  Layout layout;
  RECT client = Wm().ClientRect(window);
  // Inside the border the text keeps one column on the left, where the caret shows apart from
  // the border at the text's start, and none on the right, so that a narrow numeric field
  // beside its up-down arrows holds three digits.
  int border = (w.style & WS_BORDER) || (w.ex_style & WS_EX_CLIENTEDGE) ? 1 : 0;
  layout.area = RECT{client.left + border + 1, client.top + border, client.right - border,
                     client.bottom - border};
  const std::u16string& text = w.title;
  std::vector<int> widths(text.size() + 1, 0);
  for (size_t i = 1; i <= text.size(); ++i) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(i), &size);
    widths[i] = size.cx;
  }
  int width = widths.back();
  int room = layout.area.right - layout.area.left;
  int start = layout.area.left;
  if (width <= room) {
    DWORD style = w.style & (ES_CENTER | ES_RIGHT);
    layout.align = style == ES_CENTER ? DT_CENTER : style == ES_RIGHT ? DT_RIGHT : DT_LEFT;
    if (layout.align == DT_CENTER) start += (room - width) / 2;
    if (layout.align == DT_RIGHT) start += room - width;
  } else if (w.style & ES_AUTOHSCROLL) {
    layout.scrolled = true;
    start -= data.scroll;
  } else if (data.caret == text.size()) {
    // Text wider than the control shows its end while the caret is there.
    layout.align = DT_RIGHT;
    start += room - width;
  }
  layout.x.resize(widths.size());
  for (size_t i = 0; i < widths.size(); ++i) layout.x[i] = start + widths[i];
  return layout;
}

// ES_AUTOHSCROLL: scrolls the text as little as keeps the caret inside the box, and no further
// than leaves the box's right part empty once the text is shorter again.
void FollowCaret(HWND window, HDC dc, const wm::Window& w, EditData& data) {
  if (!(w.style & ES_AUTOHSCROLL)) return;
  Layout layout = LayOut(window, dc, w, data);
  int room = layout.area.right - layout.area.left;
  int width = layout.x.back() - layout.x.front();
  int caret = layout.x[std::min(data.caret, w.title.size())] - layout.x.front();
  int scroll = std::min(data.scroll, std::max(0, width - room));
  // The caret is one pixel wide: at the box's right edge it needs that pixel inside.
  if (caret < scroll) scroll = caret;
  if (caret > scroll + room - 1) scroll = caret - room + 1;
  data.scroll = width <= room ? 0 : scroll;
}

// The top of a line of text centred in the area, as DT_VCENTER places it.
int LineTop(HDC dc, const RECT& area) {
  SIZE size{};
  GetTextExtentPoint32W(dc, u"x", 1, &size);
  return area.top + (area.bottom - area.top - size.cy) / 2;
}

void DrawLine(HDC dc, const std::u16string& text, const Layout& layout) {
  RECT area = layout.area;
  if (layout.scrolled) {
    ExtTextOutW(dc, layout.x.front(), LineTop(dc, area), ETO_CLIPPED, &area, text.c_str(),
                static_cast<UINT>(text.size()), nullptr);
    return;
  }
  DrawTextW(dc, text.c_str(), -1, &area, layout.align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void Changed(HWND window) {
  Wm().Invalidate(window, true);
  NotifyParent(window, EN_CHANGE);
}

// Replaces the selection with typed text, as far as the limit allows. False when nothing
// changed.
bool ReplaceSelection(HWND window, std::u16string typed) {
  wm::Window* w = Wm().Get(window);
  EditData* data = DataOf<EditData>(window);
  if (!w || !data) return false;
  std::u16string& text = w->title;
  size_t low = std::min(data->low(), text.size()), high = std::min(data->high(), text.size());
  size_t kept = text.size() - (high - low);
  size_t room = data->limit > kept ? data->limit - kept : 0;
  if (typed.size() > room) typed.resize(room);
  if (typed.empty() && low == high) return false;
  text.replace(low, high - low, typed);
  data->anchor = data->caret = low + typed.size();
  Changed(window);
  return true;
}

LRESULT OnEditChar(HWND window, WCHAR c) {
  wm::Window* w = Wm().Get(window);
  EditData* data = DataOf<EditData>(window);
  if (!w || !data || IsDisabled(*w)) return 0;
  if (c == VK_BACK) {
    if (data->anchor == data->caret && data->caret > 0) data->anchor = data->caret - 1;
    ReplaceSelection(window, u"");
    return 0;
  }
  if (c < u' ') return 0;  // other control characters type nothing on one line
  if ((w->style & ES_NUMBER) && (c < u'0' || c > u'9')) return 0;  // digits only
  ReplaceSelection(window, std::u16string(1, c));
  return 0;
}

LRESULT OnEditKeyDown(HWND window, WPARAM vk) {
  wm::Window* w = Wm().Get(window);
  EditData* data = DataOf<EditData>(window);
  if (!w || !data) return 0;
  if (vk == VK_LEFT && data->caret > 0) --data->caret;
  if (vk == VK_RIGHT && data->caret < w->title.size()) ++data->caret;
  if (vk == VK_LEFT || vk == VK_RIGHT) {
    data->anchor = data->caret;
    Wm().Invalidate(window, true);
  }
  return 0;
}

// A tap puts the caret at the nearest character boundary.
LRESULT OnEditStylusDown(HWND window, LPARAM where) {
  wm::Window* w = Wm().Get(window);
  EditData* data = DataOf<EditData>(window);
  if (!w || !data) return 0;
  if (Wm().focus() != window) Wm().SetFocus(window);
  int x = static_cast<short>(LOWORD(where));
  HDC dc = GetDC(window);
  SelectControlFont(window, dc);
  Layout layout = LayOut(window, dc, *w, *data);
  ReleaseDC(window, dc);
  size_t best = 0;
  for (size_t i = 1; i < layout.x.size(); ++i)
    if (std::abs(layout.x[i] - x) < std::abs(layout.x[best] - x)) best = i;
  data->anchor = data->caret = best;
  Wm().Invalidate(window, true);
  return 0;
}

// wParam and lParam are the selection's start and end; -1 as the start removes the selection,
// -1 as the end means the end of the text.
LRESULT OnSetSelection(HWND window, WPARAM wParam, LPARAM lParam) {
  wm::Window* w = Wm().Get(window);
  EditData* data = DataOf<EditData>(window);
  if (!w || !data) return 0;
  auto start = static_cast<long long>(static_cast<int>(wParam));
  auto end = static_cast<long long>(static_cast<int>(lParam));
  auto size = static_cast<long long>(w->title.size());
  if (start < 0) {
    data->anchor = data->caret;
  } else {
    if (end < 0 || end > size) end = size;
    data->anchor = static_cast<size_t>(std::min(start, size));
    data->caret = static_cast<size_t>(end);
  }
  Wm().Invalidate(window, true);
  return 0;
}

LRESULT OnGetSelection(HWND window, WPARAM wParam, LPARAM lParam) {
  EditData* data = DataOf<EditData>(window);
  if (!data) return 0;
  auto low = static_cast<DWORD>(data->low()), high = static_cast<DWORD>(data->high());
  if (auto* start = reinterpret_cast<DWORD*>(wParam)) *start = low;
  if (auto* end = reinterpret_cast<DWORD*>(lParam)) *end = high;
  return MAKELONG(low, high);
}

LRESULT OnEditSetText(HWND window, LPARAM lParam) {
  wm::Window* w = Wm().Get(window);
  EditData* data = DataOf<EditData>(window);
  if (!w || !data) return FALSE;
  // The limit holds typing only; a program may set a longer text.
  w->title = lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"";
  data->anchor = data->caret = 0;
  Changed(window);
  return TRUE;
}

void DrawSelection(HDC dc, const wm::Window& w, const EditData& data, const Layout& layout) {
  size_t low = std::min(data.low(), w.title.size()), high = std::min(data.high(), w.title.size());
  if (low == high) return;
  RECT band{std::max(layout.x[low], static_cast<int>(layout.area.left)), layout.area.top + 1,
            std::min(layout.x[high], static_cast<int>(layout.area.right)), layout.area.bottom - 1};
  FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
  SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  RECT clip{band.left, layout.area.top, band.right, layout.area.bottom};
  ExtTextOutW(dc, layout.x[low], LineTop(dc, layout.area), ETO_CLIPPED, &clip,
              w.title.c_str() + low, static_cast<UINT>(high - low), nullptr);
}

LRESULT OnEditPaint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  wm::Window* w = Wm().Get(window);
  EditData* data = DataOf<EditData>(window);
  if (dc && w && data) {
    RECT client = Wm().ClientRect(window);
    bool disabled = IsDisabled(*w);
    // A disabled edit control is coloured like static text.
    FillRect(dc, &client,
             ControlColours(window, dc, disabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT));
    auto black = reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    if ((w->style & WS_BORDER) || (w->ex_style & WS_EX_CLIENTEDGE)) DrawFrame(dc, client, black);
    if (disabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    SelectControlFont(window, dc);
    SetBkMode(dc, TRANSPARENT);
    FollowCaret(window, dc, *w, *data);
    Layout layout = LayOut(window, dc, *w, *data);
    DrawLine(dc, w->title, layout);
    if (Wm().focus() == window) {
      DrawSelection(dc, *w, *data, layout);
      int x = layout.x[std::min(data->caret, w->title.size())];
      RECT caret{x, layout.area.top + 2, x + 1, layout.area.bottom - 2};
      if (x >= layout.area.left && x <= layout.area.right) FillRect(dc, &caret, black);
    }
  }
  EndPaint(window, &paint);
  return 0;
}

}  // namespace

LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      if (wm::Window* w = Wm().Get(window)) w->extension = std::make_unique<EditData>();
      return 0;
    case WM_PAINT: return OnEditPaint(window);
    case WM_CHAR: return OnEditChar(window, static_cast<WCHAR>(wParam));
    case WM_KEYDOWN: return OnEditKeyDown(window, wParam);
    case WM_LBUTTONDOWN: return OnEditStylusDown(window, lParam);
    case WM_SETTEXT: return OnEditSetText(window, lParam);
    case EM_SETSEL: return OnSetSelection(window, wParam, lParam);
    case EM_GETSEL: return OnGetSelection(window, wParam, lParam);
    case EM_LIMITTEXT:
      if (EditData* data = DataOf<EditData>(window))
        data->limit = wParam ? static_cast<size_t>(wParam) : kLargestLimit;
      return 0;
    default:
      return DefControlProc(window, message, wParam, lParam,
                            {.shows_focus = true, .remembers_focus = true});
  }
}

}  // namespace controls
