#include "shell/message_box.h"

#include <algorithm>

#include "kernel/kernel.h"
#include "file_icons/icon_art.h"
#include "shell/modal_loop.h"
#include "shell/paint.h"
#include "shell/shell.h"
#include "wm/wm.h"

namespace shell {

namespace {

constexpr UINT kMessageTextFormat = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;

// The symbol drawn for the MB_ICON bits, or none.
HICON MakeSymbol(UINT type, int size) {
  switch (type & 0xF0) {
    case MB_ICONHAND: return icons::MakeIcon(icons::DrawGlyphIcon(0xC03030, u"X", size), size);
    case MB_ICONQUESTION: return icons::MakeIcon(icons::DrawGlyphIcon(0x3060C0, u"?", size), size);
    case MB_ICONEXCLAMATION:
      return icons::MakeIcon(icons::DrawGlyphIcon(0xE0A000, u"!", size), size);
    case MB_ICONASTERISK: return icons::MakeIcon(icons::DrawGlyphIcon(0x3070D0, u"i", size), size);
    default: return nullptr;
  }
}

// Lays the box out in the middle of the screen; fills every rectangle of `box`.
void LayOut(OpenBox& box, HFONT font) {
  int s = paint::Scale();
  int margin = 8 * s, caption = 20 * s, button_h = 22 * s, icon = 32 * s;
  int screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);
  int width = std::min(screen_w - 16 * s, 224 * s);
  int text_left = margin + (box.icon ? icon + margin : 0);
  int text_w = width - text_left - margin;
  int text_h = paint::MeasureText(box.text, kMessageTextFormat, font, text_w).cy;
  int content = std::max(text_h, box.icon ? icon : 0);
  int height = 1 + caption + margin + content + margin + button_h + margin + 1;
  height = std::min(height, screen_h);
  int left = (screen_w - width) / 2, top = (screen_h - height) / 2;
  box.rect = RECT{left, top, left + width, top + height};
  box.caption_rect = RECT{1, 1, width - 1, 1 + caption};
  int content_top = 1 + caption + margin;
  box.icon_rect = RECT{margin, content_top, margin + icon, content_top + icon};
  box.text_rect = RECT{text_left, content_top, text_left + text_w,
                       std::max(content_top, height - 1 - 2 * margin - button_h)};
  int n = static_cast<int>(box.buttons.size());
  int button_w = std::min(64 * s, (width - margin * (n + 1)) / std::max(n, 1));
  int x = left + (width - (n * button_w + (n - 1) * margin)) / 2;
  int y = top + height - 1 - margin - button_h;
  box.button_rects.clear();
  for (int i = 0; i < n; ++i, x += button_w + margin)
    box.button_rects.push_back(RECT{x, y, x + button_w, y + button_h});
}

void PaintBox(Shell& shell, HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  paint::Fill(dc, client, GetSysColor(COLOR_WINDOW));
  paint::Frame(dc, client, GetSysColor(COLOR_WINDOWFRAME));
  if (OpenBox* box = shell.FindBox(window)) {
    paint::Fill(dc, box->caption_rect, GetSysColor(COLOR_ACTIVECAPTION));
    RECT caption = box->caption_rect;
    caption.left += 6 * paint::Scale();
    paint::Text(dc, box->caption, caption,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX,
                GetSysColor(COLOR_CAPTIONTEXT), shell.Font(true));
    if (box->icon) {
      int size = box->icon_rect.right - box->icon_rect.left;
      DrawIconEx(dc, box->icon_rect.left, box->icon_rect.top, box->icon, size, size, 0, nullptr,
                 DI_NORMAL);
    }
    paint::Text(dc, box->text, box->text_rect, kMessageTextFormat, GetSysColor(COLOR_WINDOWTEXT),
                shell.Font(false));
    for (size_t i = 0; i < box->buttons.size(); ++i) {
      RECT r = box->button_rects[i];
      OffsetRect(&r, -box->rect.left, -box->rect.top);
      paint::Fill(dc, r, GetSysColor(COLOR_BTNFACE));
      paint::Frame(dc, r, GetSysColor(COLOR_WINDOWFRAME));
      paint::Text(dc, MessageBoxButtonText(box->buttons[i]), r,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE, GetSysColor(COLOR_BTNTEXT),
                  shell.Font(false));
    }
  }
  EndPaint(window, &ps);
}

// Takes the box off the screen and off the shell's list however the wait ends, the caller's
// process being ended included, and gives the owner back its input.
struct BoxGuard {
  Shell& shell;
  OpenBox& box;
  HWND owner;
  bool reenable_owner;
  ~BoxGuard() {
    std::erase(shell.open_boxes(), &box);
    if (shell.wm().Get(box.window)) shell.wm().Destroy(box.window);
    if (box.icon) DestroyIcon(box.icon);
    if (reenable_owner && shell.wm().Get(owner)) EnableWindow(owner, TRUE);
  }
};

// The box's window, at the place LayOut gave it, for the process `pid`.
HWND MakeBoxWindow(wm::WindowManager& wm, const OpenBox& box, DWORD pid) {
  wm::CreateParams params;
  params.ex_style = WS_EX_TOPMOST;
  params.class_name = kMessageBoxClass;
  params.title = box.caption;
  params.style = WS_POPUP | WS_VISIBLE;
  params.x = box.rect.left;
  params.y = box.rect.top;
  params.width = box.rect.right - box.rect.left;
  params.height = box.rect.bottom - box.rect.top;
  params.no_activate = true;
  return wm.Create(params, pid);
}

}  // namespace

bool OpenBox::HasButton(int id) const {
  return std::find(buttons.begin(), buttons.end(), id) != buttons.end();
}

std::optional<int> OpenBox::ButtonAt(POINT screen) const {
  for (size_t i = 0; i < button_rects.size(); ++i)
    if (PtInRect(&button_rects[i], screen)) return buttons[i];
  return std::nullopt;
}

std::vector<int> MessageBoxButtons(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OK: return {IDOK};
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {};
  }
}

std::u16string MessageBoxButtonText(int id) {
  switch (id) {
    case IDOK: return u"OK";
    case IDCANCEL: return u"Cancel";
    case IDABORT: return u"Abort";
    case IDRETRY: return u"Retry";
    case IDIGNORE: return u"Ignore";
    case IDYES: return u"Yes";
    case IDNO: return u"No";
    default: return u"";
  }
}

LRESULT MessageBoxMessage(Shell& shell, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: PaintBox(shell, window); return 0;
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

kernel::Result<int> RunMessageBox(Shell& shell, HWND owner, std::u16string text,
                                  std::u16string caption, UINT type) {
  OpenBox box;
  box.buttons = MessageBoxButtons(type);
  if (box.buttons.empty()) return kernel::Failed(ERROR_INVALID_PARAMETER);
  box.text = std::move(text);
  box.caption = std::move(caption);
  box.icon = MakeSymbol(type, 32 * paint::Scale());
  box.record = shell.RecordBox(BoxRecord{box.text, box.caption, type, std::nullopt});
  LayOut(box, shell.Font(false));
  wm::Window* owner_window = shell.wm().Get(owner);
  bool reenable = owner_window && owner_window->enabled;
  if (reenable) EnableWindow(owner, FALSE);
  shell.open_boxes().push_back(&box);
  BoxGuard guard{shell, box, owner, reenable};
  box.window = MakeBoxWindow(shell.wm(), box, shell.kernel().CurrentPid());
  RunModalLoop(shell.kernel(), shell.wm(), [&] { return box.answer.has_value(); });
  int answer = box.answer.value_or(0);
  box.record->answer = answer;
  return answer;
}

}  // namespace shell
