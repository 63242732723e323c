// The DCs of windows and the paint cycle: the window manager knows where a window lies and what
// shows of it, and has gdi make the DC with those.
#include "gdi/api_common.h"
#include "gdi/scale.h"
#include "gdi/scale.h"
#include "wm/api_common.h"

using namespace wm;

namespace {

// A window whose pixels can reach the screen: it and every parent shown, its top-level window
// not minimized.
bool ShownOnScreen(const WindowManager& wm, HWND window) {
  for (Window* w = wm.Get(window); w; w = wm.Get(w->parent)) {
    if (!w->visible() || w->destroying) return false;
    if (!w->is_child()) return !w->minimized;
  }
  return false;
}

HDC MakeDcOn(HWND window) {
  WindowManager& wm = Wm();
  std::vector<RECT> clip;
  if (ShownOnScreen(wm, window)) clip = wm.VisibleRegion(window).rects();
  // The DC speaks the coordinates of the code that asked for it: a scaled program's drawing is
  // doubled, the device's own (a control, DefWindowProc) is not.
  return gdi::MakeWindowDc(window, wm.ClientOrigin(window), std::move(clip), gdi::CallerScale());
}

}  // namespace

HDC GetDC(HWND window) {
  return kernel::Guarded<HDC>(nullptr, [&] {
    if (!window) return gdi::MakeScreenDc(gdi::CallerScale());
    RequireWindow(window);
    return MakeDcOn(window);
  });
}

HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
  return kernel::Guarded<HDC>(nullptr, [&] {
    WindowManager& wm = Wm();
    Window& w = RequireWindow(window);
    if (!paint) kernel::Refuse(ERROR_INVALID_PARAMETER);
    bool erase = w.needs_erase;
    HDC dc = MakeDcOn(window);
    // The window counts as painted from here on; what the erase handler invalidates again
    // stays invalid.
    wm.Validate(window);
    // fErase tells the program that the background still needs erasing: nobody erased it.
    BOOL still_to_erase =
        erase && wm.Send(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    paint->fErase = still_to_erase;
    paint->rcPaint = gdi::ToLogical(wm.ClientRect(window), gdi::CallerScale());
    return dc;
  });
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    if (!paint) return TRUE;
    auto* dc = gdi::Handles().Get<gdi::DeviceContext>(kernel::ToValue(paint->hdc));
    if (dc && dc->kind == gdi::DeviceContext::Kind::Window) gdi::Handles().Remove(dc->handle);
    return TRUE;
  });
}
