// Sending, posting, taking and dispatching messages; the default window procedure.
#include "wm/api_common.h"
#include "gdi/api_common.h"

using namespace wm;

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return kernel::Guarded<LRESULT>(0, [&]() -> kernel::Result<LRESULT> {
    if (!Wm().Get(window)) return kernel::Failed(ERROR_INVALID_WINDOW_HANDLE);
    return Wm().Send(window, message, wParam, lParam);
  });
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return kernel::Guarded<BOOL>(FALSE, [&] { return Wm().Post(window, message, wParam, lParam); });
}

BOOL GetMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
  return kernel::Guarded<BOOL>(-1, [&]() -> BOOL {
    if (!msg) return -1;
    DWORD pid = Kernel().CurrentPid();
    for (;;) {
      Kernel().RunIncoming();
      if (Wm().TakeMessage(pid, window, filterMin, filterMax, true, msg))
        return msg->message == WM_QUIT ? FALSE : TRUE;
      // Waits until something arrives; on the driver thread nothing more can arrive.
      if (!Kernel().WaitUntil([pid] { return Wm().HasMessage(pid); })) return -1;
    }
  });
}

BOOL PeekMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    if (!msg) return FALSE;
    Kernel().RunIncoming();
    return Wm().TakeMessage(Kernel().CurrentPid(), window, filterMin, filterMax,
                            (removeFlags & PM_REMOVE) != 0, msg);
  });
}

// The input subsystem posts WM_CHAR itself: there is nothing to translate.
BOOL TranslateMessage(const MSG*) {
  return kernel::Guarded<BOOL>(FALSE, [] { return FALSE; });
}

LRESULT DispatchMessageW(const MSG* msg) {
  return kernel::Guarded<LRESULT>(0, [&]() -> LRESULT { return msg ? Wm().Dispatch(*msg) : 0; });
}

void PostQuitMessage(int exitCode) {
  kernel::Guarded([&] { Wm().PostQuit(Kernel().CurrentPid(), exitCode); });
}

namespace {
// Nothing is ever mapped in the first 64 KB of a process's address space: a text pointer there
// is a number posted by mistake (0 itself means no text), refused rather than followed.
bool InNullRegion(LPARAM pointer) {
  return pointer != 0 && static_cast<ULONG_PTR>(pointer) < 0x10000;
}
}  // namespace

LRESULT WINAPI DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return kernel::Guarded<LRESULT>(0, [&]() -> LRESULT {
    Window* w = Wm().Get(window);
    if (!w) return 0;
    switch (message) {
      case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
      }
      case WM_ERASEBKGND: {
        if (!w->background) return 0;
        auto dc = reinterpret_cast<HDC>(wParam);
        RECT client = gdi::ToLogical(Wm().ClientRect(window), gdi::ScaleOfDc(dc));
        FillRect(reinterpret_cast<HDC>(wParam), &client, w->background);
        return 1;
      }
      // A window made active takes the focus, unless it is minimized.
      case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) Wm().SetFocus(window);
        return 0;
      case WM_CLOSE: DestroyWindow(window); return 0;
      case WM_SETTEXT:
        if (InNullRegion(lParam)) kernel::Refuse(ERROR_INVALID_PARAMETER);
        w->title = lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"";
        return TRUE;
      case WM_GETTEXT:
        if (InNullRegion(lParam)) kernel::Refuse(ERROR_INVALID_PARAMETER);
        return CopyOut(w->title, reinterpret_cast<LPWSTR>(lParam), static_cast<int>(wParam));
      case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->title.size());
      case WM_SETFONT: w->font = reinterpret_cast<HFONT>(wParam); return 0;
      case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
      default: return 0;
    }
  });
}
