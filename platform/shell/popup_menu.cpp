#include "shell/popup_menu.h"

#include <algorithm>

#include "kernel/kernel.h"
#include "shell/modal_loop.h"
#include "shell/overlay_window.h"
#include "shell/paint.h"
#include "shell/popup_layout.h"
#include "shell/shell.h"
#include "wm/wm.h"

namespace shell {

namespace {

constexpr UINT kItemTextFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE;

struct Metrics {
  int item_height, separator_height, pad, check_width, right_margin, min_width;
};

Metrics PopupMetrics() {
  int s = paint::Scale();
  return Metrics{20 * s, 7 * s, 2 * s, 18 * s, 18 * s, 60 * s};
}

void PaintItem(HDC dc, HFONT font, const MenuItem& item, const RECT& r, bool highlighted) {
  Metrics m = PopupMetrics();
  if (item.separator()) {
    int mid = (r.top + r.bottom) / 2;
    paint::Fill(dc, RECT{r.left + 2, mid, r.right - 2, mid + 1}, GetSysColor(COLOR_BTNSHADOW));
    return;
  }
  if (highlighted) paint::Fill(dc, r, GetSysColor(COLOR_HIGHLIGHT));
  COLORREF colour = GetSysColor(item.grayed() ? COLOR_GRAYTEXT
                                : highlighted ? COLOR_HIGHLIGHTTEXT
                                              : COLOR_MENUTEXT);
  if (item.checked()) {
    RECT mark{r.left, r.top, r.left + m.check_width, r.bottom};
    const char16_t* glyph = (item.flags & kMenuRadioCheck) ? u"\u2022" : u"\u2713";
    paint::Text(dc, glyph, mark, DT_CENTER | DT_VCENTER | DT_SINGLELINE, colour, font);
  }
  RECT text{r.left + m.check_width, r.top, r.right - m.right_margin, r.bottom};
  paint::Text(dc, item.text, text, kItemTextFormat, colour, font);
  if (item.popup()) {
    RECT arrow{r.right - m.right_margin, r.top, r.right, r.bottom};
    paint::Text(dc, u"\u25B8", arrow, DT_CENTER | DT_VCENTER | DT_SINGLELINE, colour, font);
  }
}

// The level of the open popup that a window shows, if any.
const PopupLevel* LevelShownBy(Shell& shell, HWND window) {
  OpenPopup* popup = shell.open_popup();
  if (!popup) return nullptr;
  for (size_t depth = 0; depth < popup->levels(); ++depth)
    if (popup->level(depth).window == window) return &popup->level(depth);
  return nullptr;
}

void PaintPopup(Shell& shell, HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  paint::Fill(dc, client, GetSysColor(COLOR_MENU));
  paint::Frame(dc, client, GetSysColor(COLOR_WINDOWFRAME));
  if (const PopupLevel* level = LevelShownBy(shell, window)) {
    for (size_t i = 0; i < level->items.size(); ++i) {
      RECT r = level->item_rects[i];
      OffsetRect(&r, -level->rect.left, -level->rect.top);
      PaintItem(dc, shell.Font(false), level->items[i], r, level->selected == i);
    }
  }
  EndPaint(window, &ps);
}

// Takes the open popup away however the wait ends, the caller's process being ended included.
struct PopupGuard {
  OpenPopup& popup;
  ~PopupGuard() { CloseOpenPopup(popup); }
};

}  // namespace

std::vector<RECT> LayoutPopupItems(HFONT font, const std::vector<MenuItem>& items, SIZE* size) {
  Metrics m = PopupMetrics();
  int width = m.min_width;
  for (const MenuItem& item : items) {
    if (item.separator()) continue;
    int text = paint::MeasureText(item.text, kItemTextFormat, font).cx;
    width = std::max<int>(width, m.check_width + text + m.right_margin + 2);  // 2: borders
  }
  width = std::min(width, GetSystemMetrics(SM_CXSCREEN));
  std::vector<RECT> rects;
  int y = 1 + m.pad;
  for (const MenuItem& item : items) {
    int h = item.separator() ? m.separator_height : m.item_height;
    rects.push_back(RECT{1, y, width - 1, y + h});
    y += h;
  }
  *size = SIZE{width, y + m.pad + 1};
  return rects;
}

RECT PlacePopup(SIZE size, UINT flags, int x, int y) {
  int left = (flags & TPM_RIGHTALIGN) ? x - size.cx : x;
  int top = (flags & TPM_BOTTOMALIGN) ? y - size.cy : y;
  int screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);
  left = std::max(0, std::min<int>(left, screen_w - size.cx));
  top = std::max(0, std::min<int>(top, screen_h - size.cy));
  return RECT{left, top, left + size.cx, top + size.cy};
}

RECT PlaceSubmenu(SIZE size, const RECT& menu, const RECT& item) {
  int x = menu.right - 2;  // overlapping the menu's frame a little, as cascades do
  if (x + size.cx > GetSystemMetrics(SM_CXSCREEN) && menu.left - size.cx + 2 >= 0)
    x = menu.left - size.cx + 2;
  return PlacePopup(size, 0, x, item.top - 1 - PopupMetrics().pad);
}

bool ShowPopup(OpenPopup& popup, const Menu& menu, UINT flags, int x, int y, DWORD pid) {
  Shell& shell = popup.shell;
  if (shell.open_popup()) return false;
  popup.pid = pid;
  popup.items = menu.items;
  SIZE size{};
  std::vector<RECT> rects = LayoutPopupItems(shell.Font(false), popup.items, &size);
  popup.rect = PlacePopup(size, flags, x, y);
  for (RECT r : rects) {
    OffsetRect(&r, popup.rect.left, popup.rect.top);
    popup.item_rects.push_back(r);
  }
  popup.record = shell.RecordPopup(popup.items);
  shell.set_open_popup(&popup);
  popup.window = MakePopupWindow(shell.wm(), popup.rect, pid);
  return true;
}

HWND MakePopupWindow(wm::WindowManager& wm, const RECT& rect, DWORD pid) {
  return MakeOverlayWindow(wm, rect, kPopupMenuClass, pid);
}

void CloseOpenPopup(OpenPopup& popup) {
  Shell& shell = popup.shell;
  if (shell.open_popup() == &popup) shell.set_open_popup(nullptr);
  popup.CloseSubmenusBelow(0);
  if (shell.wm().Get(popup.window)) shell.wm().Destroy(popup.window);
  popup.window = nullptr;
}

LRESULT PopupMenuMessage(Shell& shell, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: PaintPopup(shell, window); return 0;
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

std::optional<UINT> TrackPopup(Shell& shell, const Menu& menu, UINT flags, int x, int y) {
  OpenPopup popup(shell);
  if (!ShowPopup(popup, menu, flags, x, y, shell.kernel().CurrentPid())) return std::nullopt;
  PopupGuard guard{popup};
  // The user's keys come to the open menu straight from input. Keys that reach the caller's
  // queue all the same (posted by a program) are the menu's too, whichever of the caller's
  // windows they were sent to; the characters and releases with them go nowhere else either.
  auto take_keys = [&](const MSG& msg) {
    if (msg.message == WM_KEYDOWN) popup.Key(static_cast<UINT>(msg.wParam));
    return msg.message == WM_KEYDOWN || msg.message == WM_KEYUP || msg.message == WM_CHAR;
  };
  if (!RunModalLoop(
          shell.kernel(), shell.wm(), [&] { return popup.done; }, take_keys))
    popup.Dismiss();
  return popup.chosen;
}

std::u16string MenuDisplayText(const std::u16string& text) {
  std::u16string shown;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'&') {
      shown.push_back(text[i]);
    } else if (i + 1 < text.size()) {  // "&&" shows '&', "&x" shows 'x' underlined
      shown.push_back(text[++i]);
    }
  }
  return shown;
}

}  // namespace shell
