#include "shell/title_bar.h"

#include <aygshell.h>

#include "device/device.h"
#include "kernel/kernel.h"
#include "programs/simulated_program.h"
#include "shell/paint.h"
#include "shell/shell.h"
#include "wm/wm.h"

namespace shell {

namespace {

constexpr UINT_PTR kRefreshTimer = 1;
constexpr uint32_t kRefreshPeriodMs = 250;

bool IconAlive(HICON icon) {
  kernel::Object* object = device::Device::Current().kernel().handles().Find(kernel::ToValue(icon));
  return object && object->type == kernel::ObjectType::Icon;
}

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

}  // namespace

void TitleBar::Create(DWORD shell_pid) {
  wm::WindowManager& wm = device_.wm();
  wm::CreateParams params;
  params.ex_style = WS_EX_TOPMOST;
  params.class_name = kTitleBarClass;
  params.style = WS_POPUP | WS_VISIBLE;
  params.width = GetSystemMetrics(SM_CXSCREEN);
  params.height = GetSystemMetrics(SM_CYCAPTION);
  params.no_activate = true;
  window_ = wm.Create(params, shell_pid);
  if (window_) wm.SetTimer(window_, kRefreshTimer, kRefreshPeriodMs, nullptr, shell_pid);
  shown_ = Current();
}

HWND TitleBar::OkDialog() const {
  wm::Window* foreground = device_.wm().Get(device_.wm().foreground());
  return foreground && (foreground->ex_style & WS_EX_CAPTIONOKBTN) ? foreground->hwnd() : nullptr;
}

std::u16string TitleBar::ShownTitle() const {
  wm::WindowManager& wm = device_.wm();
  wm::Window* shown = wm.Get(wm.foreground());
  if (!shown || shown->class_name == programs::kDesktopClass) return u"Start";
  // An untitled window (a program's second window, say) shows its owner's title.
  for (int hops = 0; hops < 8 && shown->title.empty() && wm.Get(shown->owner); ++hops)
    shown = wm.Get(shown->owner);
  return shown->title;
}

TitleBar::Shown TitleBar::Current() const {
  return Shown{device_.wm().foreground(), ShownTitle(), OkDialog()};
}

void TitleBar::Refresh() {
  if (device_.shell().tray().DropOrphans() || Current() != shown_) Changed();
}

void TitleBar::ShownMayHaveChanged() {
  if (Current() != shown_) Changed();
}

void TitleBar::Changed() {
  if (window_) device_.wm().Invalidate(window_, true);
}

TitleBar::Layout TitleBar::ComputeLayout() const {
  Shell& shell = device_.shell();
  int s = paint::Scale();
  int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYCAPTION);
  int icon = GetSystemMetrics(SM_CXSMICON), slot = icon + 2 * s;
  Layout layout;
  layout.start = RECT{0, 0, height, height};
  int right = width;
  layout.ok_dialog = OkDialog();
  if (layout.ok_dialog) {
    layout.ok = RECT{right - 26 * s, 3 * s, right - 2 * s, height - 3 * s};
    right -= 28 * s;
  }
  // Icons are placed from the right: the tray at the right end in its order, notifications
  // to its left. Whatever would reach into the Start flag is left out.
  int top = (height - icon) / 2;
  auto place = [&](size_t count, std::vector<RECT>& rects) {
    rects.assign(count, RECT{});
    int left = right - static_cast<int>(count) * slot;
    for (size_t i = 0; i < count; ++i) {
      int x = left + static_cast<int>(i) * slot + s;
      if (x >= layout.start.right) rects[i] = RECT{x, top, x + icon, top + icon};
    }
    right = std::max(left, static_cast<int>(layout.start.right));
  };
  place(shell.tray().icons().size(), layout.tray);
  place(shell.notifications().all().size(), layout.notifications);
  layout.title = RECT{layout.start.right + 2 * s, 0, std::max(right - 2 * s, 0), height};
  return layout;
}

void TitleBar::Paint(HWND window) {
  Shell& shell = device_.shell();
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  paint::Fill(dc, client, GetSysColor(COLOR_ACTIVECAPTION));
  Layout layout = ComputeLayout();
  DrawStartFlag(dc, layout.start);
  COLORREF text = GetSysColor(COLOR_CAPTIONTEXT);
  paint::Text(dc, ShownTitle(), layout.title,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX, text, true);
  int icon = GetSystemMetrics(SM_CXSMICON);
  auto draw = [&](HICON handle, const RECT& r) {
    if (!wm::RectEmpty(r) && IconAlive(handle))
      DrawIconEx(dc, r.left, r.top, handle, icon, icon, 0, nullptr, DI_NORMAL);
  };
  const auto& notes = shell.notifications().all();
  for (size_t i = 0; i < notes.size(); ++i) draw(notes[i].icon, layout.notifications[i]);
  const auto& icons = shell.tray().icons();
  for (size_t i = 0; i < icons.size(); ++i) draw(icons[i].icon, layout.tray[i]);
  if (layout.ok_dialog) {
    paint::Frame(dc, layout.ok, text);
    paint::Text(dc, u"ok", layout.ok, DT_CENTER | DT_VCENTER | DT_SINGLELINE, text, true);
  }
  EndPaint(window, &ps);
  shown_ = Current();
}

TitleBar::Hit TitleBar::HitAt(const Layout& layout, POINT client) const {
  if (layout.ok_dialog && PtInRect(&layout.ok, client)) return Hit{Hit::Kind::Ok, 0};
  for (size_t i = 0; i < layout.tray.size(); ++i)
    if (PtInRect(&layout.tray[i], client)) return Hit{Hit::Kind::Tray, i};
  for (size_t i = 0; i < layout.notifications.size(); ++i)
    if (PtInRect(&layout.notifications[i], client)) return Hit{Hit::Kind::Notification, i};
  if (PtInRect(&layout.start, client)) return Hit{Hit::Kind::Start, 0};
  return Hit{};
}

HWND TitleBar::ReceiverAt(POINT client) const {
  Shell& shell = device_.shell();
  Layout layout = ComputeLayout();
  Hit hit = HitAt(layout, client);
  switch (hit.kind) {
    case Hit::Kind::Ok: return layout.ok_dialog;
    case Hit::Kind::Tray: return shell.tray().icons()[hit.index].owner;
    case Hit::Kind::Notification: return shell.notifications().all()[hit.index].sink;
    case Hit::Kind::Start:
    case Hit::Kind::None: break;
  }
  return nullptr;
}

void TitleBar::OnTap(POINT client) {
  Shell& shell = device_.shell();
  Layout layout = ComputeLayout();
  Hit hit = HitAt(layout, client);
  switch (hit.kind) {
    case Hit::Kind::Start: shell.start_menu().Open(shell.pid(), window_); return;
    case Hit::Kind::Ok: device_.wm().Post(layout.ok_dialog, WM_COMMAND, IDOK, 0); return;
    case Hit::Kind::Tray: TapTrayIcon(shell.tray().icons()[hit.index]); return;
    case Hit::Kind::Notification: {
      POINT screen{client.x, client.y};  // the bar lies at the screen's corner
      TapNotificationIcon(shell.notifications().all()[hit.index], screen);
      return;
    }
    case Hit::Kind::None: return;
  }
}

void TitleBar::TapTrayIcon(const TrayIcon& icon) {
  if (!icon.callback) return;
  wm::WindowManager& wm = device::Device::Current().wm();
  wm.Post(icon.owner, icon.callback, icon.id, WM_LBUTTONDOWN);
  wm.Post(icon.owner, icon.callback, icon.id, WM_LBUTTONUP);
}

void TitleBar::TapNotificationIcon(Notification notification, POINT screen) {
  device::Device& device = device::Device::Current();
  NMSHN note{};
  note.hdr.hwndFrom = device.shell().title_bar().window();
  note.hdr.idFrom = notification.id;
  note.hdr.code = SHNN_ICONCLICKED;
  note.lParam = notification.param;
  note.pt = screen;
  // Sent, not posted: the record lives on this stack only until the sink has read it.
  device.wm().Send(notification.sink, WM_NOTIFY, notification.id, reinterpret_cast<LPARAM>(&note));
}

LRESULT CALLBACK TitleBar::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TitleBar& bar = device::Device::Current().shell().title_bar();
  switch (message) {
    case WM_PAINT: bar.Paint(window); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
      bar.OnTap(POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
      return 0;
    case WM_TIMER: bar.Refresh(); return 0;
    case kStartMenuDone: device::Device::Current().shell().start_menu().Finish(); return 0;
    case WM_SETTINGCHANGE:  // the screen may have turned: the bar spans its new width
      device::Device::Current().wm().Move(
          window, RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYCAPTION)}, true);
      return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace shell
