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

void PaintProgramWindow(HWND window, bool desktop) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  HBRUSH background = desktop ? CreateSolidBrush(RGB(0xDD, 0xE8, 0xF5))
                              : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  FillRect(dc, &client, background);
  if (desktop) DeleteObject(background);
  WCHAR title[128] = {};
  GetWindowTextW(window, title, 128);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, desktop ? RGB(0x20, 0x40, 0x80) : RGB(0, 0, 0));
  RECT text = client;
  text.bottom = text.top + 24;
  DrawTextW(dc, desktop ? u"Today" : title, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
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
