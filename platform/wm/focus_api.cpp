// Activation, the foreground window, the keyboard focus, and windows enabled for input.
#include "wm/api_common.h"

using namespace wm;

BOOL SetForegroundWindow(HWND window) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    // The lowest bit set asks for the window together with the windows it owns.
    bool with_owned = (reinterpret_cast<uintptr_t>(window) & 1) != 0;
    HWND plain = reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(window) & ~uintptr_t{1});
    RequireWindow(plain);
    return with_owned ? Wm().ActivateGroup(plain) : Wm().Activate(plain);
  });
}

HWND GetForegroundWindow(void) {
  return kernel::Guarded<HWND>(nullptr, [] { return Wm().foreground(); });
}

HWND SetActiveWindow(HWND window) {
  return kernel::Guarded<HWND>(nullptr, [&]() -> HWND {
    HWND old = Wm().active();
    RequireWindow(window);
    Wm().Activate(window);
    return old;
  });
}

HWND GetActiveWindow(void) {
  return kernel::Guarded<HWND>(nullptr, [] { return Wm().active(); });
}

HWND SetFocus(HWND window) {
  return kernel::Guarded<HWND>(nullptr, [&]() -> HWND { return Wm().SetFocus(window); });
}

HWND GetFocus(void) {
  return kernel::Guarded<HWND>(nullptr, [] { return Wm().focus(); });
}

BOOL EnableWindow(HWND window, BOOL enable) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    Window* w = &RequireWindow(window);
    bool was_disabled = !w->enabled;
    w->enabled = enable != FALSE;
    if (enable)
      w->style &= ~WS_DISABLED;
    else
      w->style |= WS_DISABLED;
    return was_disabled;
  });
}
