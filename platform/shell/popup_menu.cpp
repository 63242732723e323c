#include "shell/popup_menu.h"

#include <algorithm>

#include "device/device.h"
#include "kernel/kernel.h"
#include "shell/modal_loop.h"
#include "shell/paint.h"
#include "shell/shell.h"
#include "wm/wm.h"

namespace shell {

namespace {

constexpr UINT kTextFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE;

struct Metrics {
  int item_height, separator_height, pad, check_width, right_margin, min_width;
};

Metrics PopupMetrics() {
  int s = paint::Scale();
  return Metrics{20 * s, 7 * s, 2 * s, 18 * s, 18 * s, 60 * s};
}

// Item rectangles relative to the popup's top-left corner, and the popup's size.
std::vector<RECT> LayoutItems(const std::vector<MenuItem>& items, SIZE* size) {
  Metrics m = PopupMetrics();
  int width = m.min_width;
  for (const MenuItem& item : items) {
    if (item.separator()) continue;
    int text = paint::MeasureText(item.text, kTextFormat, false).cx;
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

// Where the popup goes: aligned to (x, y) as the flags ask, then moved to lie on the screen.
RECT PlacePopup(SIZE size, UINT flags, int x, int y) {
  int left = (flags & TPM_RIGHTALIGN) ? x - size.cx : x;
  int top = (flags & TPM_BOTTOMALIGN) ? y - size.cy : y;
  int screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);
  left = std::max(0, std::min<int>(left, screen_w - size.cx));
  top = std::max(0, std::min<int>(top, screen_h - size.cy));
  return RECT{left, top, left + size.cx, top + size.cy};
}

void PaintItem(HDC dc, const MenuItem& item, const RECT& r) {
  Metrics m = PopupMetrics();
  if (item.separator()) {
    int mid = (r.top + r.bottom) / 2;
    paint::Fill(dc, RECT{r.left + 2, mid, r.right - 2, mid + 1}, GetSysColor(COLOR_BTNSHADOW));
    return;
  }
  COLORREF colour = GetSysColor(item.grayed() ? COLOR_GRAYTEXT : COLOR_MENUTEXT);
  if (item.checked()) {
    RECT mark{r.left, r.top, r.left + m.check_width, r.bottom};
    const char16_t* glyph = (item.flags & kMenuRadioCheck) ? u"\u2022" : u"\u2713";
    paint::Text(dc, glyph, mark, DT_CENTER | DT_VCENTER | DT_SINGLELINE, colour, false);
  }
  RECT text{r.left + m.check_width, r.top, r.right - m.right_margin, r.bottom};
  paint::Text(dc, item.text, text, kTextFormat, colour, false);
  if (item.popup()) {
    RECT arrow{r.right - m.right_margin, r.top, r.right, r.bottom};
    paint::Text(dc, u"\u25B8", arrow, DT_CENTER | DT_VCENTER | DT_SINGLELINE, colour, false);
  }
}

void PaintPopup(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  paint::Fill(dc, client, GetSysColor(COLOR_MENU));
  paint::Frame(dc, client, GetSysColor(COLOR_WINDOWFRAME));
  OpenPopup* popup = device::Device::Current().shell().open_popup();
  if (popup && popup->window == window) {
    for (size_t i = 0; i < popup->items.size(); ++i) {
      RECT r = popup->item_rects[i];
      OffsetRect(&r, -popup->rect.left, -popup->rect.top);
      PaintItem(dc, popup->items[i], r);
    }
  }
  EndPaint(window, &ps);
}

// Clears the open popup and takes its window away however the wait ends, the caller's
// process being ended included.
struct PopupGuard {
  OpenPopup& popup;
  ~PopupGuard() {
    device::Device& device = device::Device::Current();
    if (device.shell().open_popup() == &popup) device.shell().set_open_popup(nullptr);
    if (device.wm().Get(popup.window)) device.wm().Destroy(popup.window);
  }
};

}  // namespace

std::optional<size_t> OpenPopup::ItemAt(POINT screen) const {
  for (size_t i = 0; i < item_rects.size(); ++i)
    if (PtInRect(&item_rects[i], screen)) return i;
  return std::nullopt;
}

void OpenPopup::Choose(size_t index) {
  chosen = index;
  done = true;
}

void OpenPopup::Dismiss() {
  chosen.reset();
  done = true;
}

LRESULT PopupMenuProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: PaintPopup(window); return 0;
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

std::optional<UINT> TrackPopup(const Menu& menu, UINT flags, int x, int y) {
  device::Device& device = device::Device::Current();
  Shell& shell = device.shell();
  if (shell.open_popup()) {
    device.kernel().set_last_error(ERROR_POPUP_ALREADY_ACTIVE);
    return std::nullopt;
  }
  OpenPopup popup;
  popup.items = menu.items;
  SIZE size{};
  std::vector<RECT> rects = LayoutItems(popup.items, &size);
  popup.rect = PlacePopup(size, flags, x, y);
  for (RECT r : rects) {
    OffsetRect(&r, popup.rect.left, popup.rect.top);
    popup.item_rects.push_back(r);
  }
  popup.record = shell.RecordPopup(popup.items);
  shell.set_open_popup(&popup);
  PopupGuard guard{popup};

  wm::CreateParams params;
  params.ex_style = WS_EX_TOPMOST;
  params.class_name = kPopupMenuClass;
  params.style = WS_POPUP | WS_VISIBLE;
  params.x = popup.rect.left;
  params.y = popup.rect.top;
  params.width = size.cx;
  params.height = size.cy;
  params.no_activate = true;
  popup.window = device.wm().Create(params, device.kernel().CurrentPid());

  if (!RunModalLoop([&] { return popup.done; })) popup.Dismiss();
  std::optional<UINT> command;
  if (popup.chosen) command = popup.items[*popup.chosen].id;
  popup.record->chosen = command;
  return command;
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

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND window, LPTPMPARAMS) {
  device::Device& device = device::Device::Current();
  shell::Menu* m = shell::CheckedMenu(menu);
  if (!m) return FALSE;
  if (!device.wm().Get(window)) {
    device.kernel().set_last_error(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (m->items.empty()) return FALSE;
  if (device.shell().open_popup()) {
    device.kernel().set_last_error(ERROR_POPUP_ALREADY_ACTIVE);
    return FALSE;
  }
  std::optional<UINT> command = shell::TrackPopup(*m, flags, x, y);
  if (flags & TPM_RETURNCMD) return command ? static_cast<BOOL>(*command) : 0;
  if (command) device.wm().Post(window, WM_COMMAND, *command, 0);
  return TRUE;
}
