#include "shell/bubble.h"

#include <cstring>

#include "shell/paint.h"
#include "shell/shell.h"
#include "wm/wm.h"

namespace shell {

namespace {
constexpr UINT_PTR kCloseTimer = 1;
constexpr UINT kBubbleTextFormat = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;
}  // namespace

void Bubble::Show(const Notification& notification, DWORD shell_pid) {
  Close();
  clsid_ = notification.clsid;
  id_ = notification.id;
  title_ = notification.title;
  text_ = PlainTextOfHtml(notification.html);
  int s = paint::Scale();
  int width = GetSystemMetrics(SM_CXSCREEN) - 16 * s;
  int text_h = paint::MeasureText(text_, kBubbleTextFormat, shell_.Font(false), width - 12 * s).cy;
  wm::CreateParams params;
  params.ex_style = WS_EX_TOPMOST;
  params.class_name = kBubbleClass;
  params.style = WS_POPUP | WS_VISIBLE;
  params.x = 8 * s;
  params.y = GetSystemMetrics(SM_CYCAPTION) + 2 * s;
  params.width = width;
  params.height = 6 * s + 18 * s + text_h + 6 * s;
  params.no_activate = true;
  window_ = shell_.wm().Create(params, shell_pid);
  if (!window_) return;
  uint32_t seconds = notification.duration ? notification.duration : 5;
  shell_.wm().SetTimer(window_, kCloseTimer, seconds * 1000, nullptr, shell_pid);
}

void Bubble::CloseFor(const CLSID& clsid, DWORD id) {
  if (window_ && id == id_ && std::memcmp(&clsid, &clsid_, sizeof(CLSID)) == 0) Close();
}

void Bubble::Close() {
  wm::WindowManager& wm = shell_.wm();
  HWND window = window_;
  window_ = nullptr;
  if (wm.Get(window)) wm.Destroy(window);
}

void Bubble::Paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  int s = paint::Scale();
  paint::Fill(dc, client, RGB(0xFF, 0xFF, 0xE8));
  paint::Frame(dc, client, GetSysColor(COLOR_WINDOWFRAME));
  RECT title{6 * s, 4 * s, client.right - 6 * s, 22 * s};
  paint::Text(dc, title_, title, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, 0,
              shell_.Font(true));
  RECT text{6 * s, 24 * s, client.right - 6 * s, client.bottom - 4 * s};
  paint::Text(dc, text_, text, kBubbleTextFormat, GetSysColor(COLOR_WINDOWTEXT),
              shell_.Font(false));
  EndPaint(window, &ps);
}

LRESULT Bubble::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: Paint(window); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    case WM_TIMER:
      if (window_ == window) Close();
      return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

std::u16string PlainTextOfHtml(const std::u16string& html) {
  static const struct {
    std::u16string_view entity;
    char16_t unit;
  } kEntities[] = {
      {u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&nbsp;", u' '}, {u"&quot;", u'"'}};
  std::u16string text;
  for (size_t i = 0; i < html.size();) {
    if (html[i] == u'<') {
      size_t end = html.find(u'>', i);
      if (end == std::u16string::npos) break;
      std::u16string_view tag(html.data() + i, end - i + 1);
      // A line break or paragraph starts a new line.
      if (tag.starts_with(u"<br") || tag.starts_with(u"<BR") || tag.starts_with(u"<p") ||
          tag.starts_with(u"<P"))
        if (!text.empty() && text.back() != u'\n') text.push_back(u'\n');
      i = end + 1;
      continue;
    }
    bool decoded = false;
    for (const auto& e : kEntities) {
      if (std::u16string_view(html).substr(i).starts_with(e.entity)) {
        text.push_back(e.unit);
        i += e.entity.size();
        decoded = true;
        break;
      }
    }
    if (!decoded) text.push_back(html[i++]);
  }
  return text;
}

}  // namespace shell
