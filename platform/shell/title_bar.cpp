#include "shell/title_bar.h"

#include <aygshell.h>

#include "kernel/kernel.h"
#include "programs/simulated_program.h"
#include "shell/paint.h"
#include "shell/shell.h"
#include "wm/wm.h"

namespace shell {

namespace {

constexpr UINT_PTR kRefreshTimer = 1;
constexpr uint32_t kRefreshPeriodMs = 250;

void DrawStartFlag(HDC dc, const RECT& area) {
  int s = paint::Scale();
  int cell = 6 * s, gap = s;
  int left = area.left + (area.right - area.left - 2 * cell - gap) / 2;
  int top = area.top + (area.bottom - area.top - 2 * cell - gap) / 2;
  const COLORREF colours[4] = {RGB(0xE0, 0x30, 0x20), RGB(0x30, 0xA0, 0x30), RGB(0x20, 0x60, 0xE0),
                               RGB(0xF0, 0xC0, 0x00)};
  for (int i = 0; i < 4; ++i) {
    int x = left + (i % 2) * (cell + gap), y = top + (i / 2) * (cell + gap);
    paint::Fill(dc, RECT{x, y, x + cell, y + cell}, colours[i]);
  }
}

// The more-sign: a small triangle pointing down, for the list that drops from it.
void DrawMoreSign(HDC dc, const RECT& area, COLORREF colour) {
  int s = paint::Scale();
  int half = 4 * s, centre = (area.left + area.right) / 2;
  int top = (area.top + area.bottom) / 2 - half / 2;
  for (int row = 0; row <= half; ++row)
    paint::Fill(dc, RECT{centre - half + row, top + row, centre + half - row + 1, top + row + 1},
                colour);
}

}  // namespace

bool TitleBar::IconAlive(HICON icon) const {
  kernel::Object* object = shell_.kernel().handles().Find(kernel::ToValue(icon));
  return object && object->type == kernel::ObjectType::Icon;
}

void TitleBar::Create(DWORD shell_pid) {
  wm::WindowManager& wm = shell_.wm();
  wm::CreateParams params;
  params.ex_style = WS_EX_TOPMOST;
  params.class_name = kTitleBarClass;
  params.style = WS_POPUP | WS_VISIBLE;
  params.width = GetSystemMetrics(SM_CXSCREEN);
  params.height = GetSystemMetrics(SM_CYCAPTION);
  params.no_activate = true;
  overflow_.Forget();
  window_ = wm.Create(params, shell_pid);
  if (window_) wm.SetTimer(window_, kRefreshTimer, kRefreshPeriodMs, nullptr, shell_pid);
  shown_ = Current();
}

HWND TitleBar::OkDialog() const {
  wm::Window* foreground = shell_.wm().Get(shell_.wm().foreground());
  return foreground && (foreground->ex_style & WS_EX_CAPTIONOKBTN) ? foreground->hwnd() : nullptr;
}

std::u16string TitleBar::ShownTitle() const {
  wm::WindowManager& wm = shell_.wm();
  wm::Window* shown = wm.Get(wm.foreground());
  if (!shown || shown->class_name == programs::kDesktopClass) return u"Start";
  // An untitled window (a program's second window, say) shows its owner's title.
  for (int hops = 0; hops < 8 && shown->title.empty() && wm.Get(shown->owner); ++hops)
    shown = wm.Get(shown->owner);
  return shown->title;
}

TitleBar::Shown TitleBar::Current() const {
  return Shown{shell_.wm().foreground(), ShownTitle(), OkDialog()};
}

void TitleBar::Refresh() {
  if (shell_.tray().DropOrphans() || Current() != shown_) Changed();
}

void TitleBar::ShownMayHaveChanged() {
  if (Current() != shown_) Changed();
}

void TitleBar::Changed() {
  if (window_) shell_.wm().Invalidate(window_, true);
}

bool TitleBar::OpenTrayOverflow() {
  Layout layout = ComputeLayout();
  if (wm::RectEmpty(layout.more)) return false;
  // The bar lies at the screen's corner: its client points are screen points.
  return overflow_.Open(shell_.pid(), window_, HiddenTrayIcons(), layout.more);
}

void TitleBar::Paint(HWND window) {
  Shell& shell = shell_;
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  paint::Fill(dc, client, GetSysColor(COLOR_ACTIVECAPTION));
  Layout layout = ComputeLayout();
  DrawStartFlag(dc, layout.start);
  COLORREF text = GetSysColor(COLOR_CAPTIONTEXT);
  paint::Text(dc, TitleThatFits(layout.title.right - layout.title.left), layout.title,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, text, shell.Font(true));
  int icon = GetSystemMetrics(SM_CXSMICON);
  auto draw = [&](HICON handle, const RECT& r) {
    if (!wm::RectEmpty(r) && IconAlive(handle))
      DrawIconEx(dc, r.left, r.top, handle, icon, icon, 0, nullptr, DI_NORMAL);
  };
  const auto& notes = shell.notifications().all();
  for (size_t i = 0; i < notes.size(); ++i) draw(notes[i].icon, layout.notifications[i]);
  const auto& icons = shell.tray().icons();
  for (size_t i = 0; i < icons.size(); ++i) draw(icons[i].icon, layout.tray[i]);
  if (!wm::RectEmpty(layout.more)) DrawMoreSign(dc, layout.more, text);
  if (layout.ok_dialog) {
    paint::Frame(dc, layout.ok, text);
    paint::Text(dc, u"ok", layout.ok, DT_CENTER | DT_VCENTER | DT_SINGLELINE, text,
                shell.Font(true));
  }
  EndPaint(window, &ps);
  shown_ = Current();
}

TitleBar::Hit TitleBar::HitAt(const Layout& layout, POINT client) const {
  if (layout.ok_dialog && PtInRect(&layout.ok, client)) return Hit{Hit::Kind::Ok, 0};
  if (PtInRect(&layout.more, client)) return Hit{Hit::Kind::More, 0};
  for (size_t i = 0; i < layout.tray.size(); ++i)
    if (PtInRect(&layout.tray[i], client)) return Hit{Hit::Kind::Tray, i};
  for (size_t i = 0; i < layout.notifications.size(); ++i)
    if (PtInRect(&layout.notifications[i], client)) return Hit{Hit::Kind::Notification, i};
  if (PtInRect(&layout.start, client)) return Hit{Hit::Kind::Start, 0};
  return Hit{};
}

HWND TitleBar::ReceiverAt(POINT client) const {
  Shell& shell = shell_;
  Layout layout = ComputeLayout();
  Hit hit = HitAt(layout, client);
  switch (hit.kind) {
    case Hit::Kind::Ok: return layout.ok_dialog;
    case Hit::Kind::Tray: return shell.tray().icons()[hit.index].owner;
    case Hit::Kind::Notification: return shell.notifications().all()[hit.index].sink;
    case Hit::Kind::Start:
    case Hit::Kind::More:
    case Hit::Kind::None: break;
  }
  return nullptr;
}

void TitleBar::OnTap(POINT client) {
  Shell& shell = shell_;
  Layout layout = ComputeLayout();
  Hit hit = HitAt(layout, client);
  switch (hit.kind) {
    case Hit::Kind::Start: shell.start_menu().Open(shell.pid(), window_); return;
    case Hit::Kind::Ok: shell_.wm().Post(layout.ok_dialog, WM_COMMAND, IDOK, 0); return;
    case Hit::Kind::Tray: TapTrayIcon(shell.tray().icons()[hit.index]); return;
    case Hit::Kind::Notification: {
      POINT screen{client.x, client.y};  // the bar lies at the screen's corner
      TapNotificationIcon(shell.notifications().all()[hit.index], screen);
      return;
    }
    case Hit::Kind::More: OpenTrayOverflow(); return;
    case Hit::Kind::None: return;
  }
}

void TitleBar::TapTrayIcon(const TrayIcon& icon) const {
  if (!icon.callback) return;
  wm::WindowManager& wm = shell_.wm();
  wm.Post(icon.owner, icon.callback, icon.id, WM_LBUTTONDOWN);
  wm.Post(icon.owner, icon.callback, icon.id, WM_LBUTTONUP);
}

void TitleBar::TapNotificationIcon(Notification notification, POINT screen) const {
  NMSHN note{};
  note.hdr.hwndFrom = window_;
  note.hdr.idFrom = notification.id;
  note.hdr.code = SHNN_ICONCLICKED;
  note.lParam = notification.param;
  note.pt = screen;
  // Sent, not posted: the record lives on this stack only until the sink has read it.
  shell_.wm().Send(notification.sink, WM_NOTIFY, notification.id, reinterpret_cast<LPARAM>(&note));
}

LRESULT TitleBar::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: Paint(window); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
      OnTap(POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
      return 0;
    case WM_TIMER: Refresh(); return 0;
    case kStartMenuDone: shell_.start_menu().Finish(); return 0;
    case kTrayOverflowDone: overflow_.Finish(); return 0;
    case WM_SETTINGCHANGE:  // the screen may have turned: the bar spans its new width
      shell_.wm().Move(
          window, RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYCAPTION)}, true);
      return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace shell
