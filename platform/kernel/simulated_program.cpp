#include "kernel/simulated_program.h"

#include "device/device.h"
#include "gdi/gdi.h"
#include "wm/wm.h"

namespace kernel {

namespace {

Process* OwnerOf(HWND window) {
  device::Device& device = device::Device::Current();
  wm::Window* w = device.wm().Get(window);
  return w ? device.kernel().FindProcess(w->pid) : nullptr;
}

void FillSolid(HDC dc, RECT rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

// The Today screen: a band with its name under the title bar, and the shell's own menu bar at
// the bottom, as the device shows them when no program is in front.
void PaintToday(HDC dc, const RECT& client) {
  int caption = GetSystemMetrics(SM_CYCAPTION);
  int bar = GetSystemMetrics(SM_CYMENU);
  FillSolid(dc, client, RGB(0xDD, 0xE8, 0xF5));
  RECT band{0, caption, client.right, caption + 22};
  FillSolid(dc, band, RGB(0x30, 0x58, 0xA0));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0xFF, 0xFF, 0xFF));
  RECT text{band.left + 6, band.top, band.right, band.bottom};
  DrawTextW(dc, u"Today", -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  RECT menu{0, client.bottom - bar, client.right, client.bottom};
  FillSolid(dc, menu, RGB(0xD6, 0xD3, 0xCE));
  RECT line{0, menu.top, client.right, menu.top + 1};
  FillSolid(dc, line, RGB(0x80, 0x80, 0x80));
  SetTextColor(dc, RGB(0, 0, 0));
  RECT label{menu.left + 8, menu.top, menu.right, menu.bottom};
  DrawTextW(dc, u"New", -1, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

// A simulated program's window: white, with its title at the top.
void PaintProgram(HWND window, HDC dc, const RECT& client) {
  FillSolid(dc, client, RGB(0xFF, 0xFF, 0xFF));
  WCHAR title[128] = {};
  GetWindowTextW(window, title, 128);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  RECT text = client;
  text.bottom = text.top + 24;
  DrawTextW(dc, title, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void PaintProgramWindow(HWND window, bool desktop) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  if (desktop)
    PaintToday(dc, client);
  else
    PaintProgram(window, dc, client);
  EndPaint(window, &paint);
}

LRESULT ProgramWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE: {
      Process* owner = OwnerOf(window);
      if (!owner || !owner->description.closes) return 0;  // this program refuses
      DWORD pid = owner->pid;
      DestroyWindow(window);
      device::Device& device = device::Device::Current();
      if (device.wm().WindowsOf(pid).empty()) device.kernel().ProgramEnded(pid, 0);
      return 0;
    }
    case WM_PAINT: {
      wm::Window* w = device::Device::Current().wm().Get(window);
      PaintProgramWindow(window, w && w->class_name == kDesktopClass);
      return 0;
    }
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

HWND MakeWindow(device::Device& device, Process& process, const WindowSpec& spec, RECT rect) {
  wm::WindowManager& wm = device.wm();
  if (!wm.FindClass(spec.class_name, process.pid)) {
    wm::WindowClass cls;
    cls.name = spec.class_name;
    cls.proc = &ProgramWindowProc;
    cls.instance = process.module;
    wm.RegisterClass(cls, process.pid);
  }
  wm::CreateParams params;
  params.class_name = spec.class_name;
  params.title = spec.title;
  params.style = WS_CLIPCHILDREN | (spec.visible ? WS_VISIBLE : 0);
  params.x = rect.left;
  params.y = rect.top;
  params.width = rect.right - rect.left;
  params.height = rect.bottom - rect.top;
  params.instance = process.module;
  return wm.Create(params, process.pid);
}

}  // namespace

void StartSimulatedProgram(device::Device& device, Process& process) {
  int width = device.gdi().width();
  int height = device.gdi().height();
  if (process.description.kind == ProgramDescription::Kind::Shell) {
    WindowSpec desktop{u"Desktop", kDesktopClass, true};
    HWND window = MakeWindow(device, process, desktop, RECT{0, 0, width, height});
    // The Today screen lies under every program.
    if (window) device.wm().SetBottom(window);
    return;
  }
  // A program fills the screen below the title bar, as Pocket PC programs do.
  RECT rect{0, GetSystemMetrics(SM_CYCAPTION), width, height};
  HWND first = nullptr;
  for (const WindowSpec& spec : process.description.windows) {
    HWND window = MakeWindow(device, process, spec, rect);
    if (!first && window && spec.visible) first = window;
  }
  if (first) device.wm().Activate(first);
}

}  // namespace kernel
