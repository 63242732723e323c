// What a program asks of its windows: their rectangles and coordinates, finding and listing
// windows, their relatives, texts, class names and processes.
#include "wm/api_common.h"
#include "gdi/api_common.h"
#include "gdi/scale.h"
#include "kernel/text.h"

using namespace wm;

namespace {

// Moves a point of the caller's by the window's client origin: sign +1 from the client's
// coordinates to the screen's, -1 back.
BOOL ShiftByClientOrigin(HWND window, LPPOINT point, int sign) {
  RequireWindow(window);
  if (!point) return FALSE;
  int scale = gdi::CallerScale();
  POINT o = Wm().ClientOrigin(window), p = gdi::ToDevice(*point, scale);
  *point = gdi::ToLogical(POINT{p.x + sign * o.x, p.y + sign * o.y}, scale);
  return TRUE;
}

}  // namespace

BOOL GetClientRect(HWND window, LPRECT rect) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    RequireWindow(window);
    if (!rect) return FALSE;
    *rect = gdi::ToLogical(Wm().ClientRect(window), gdi::CallerScale());
    return TRUE;
  });
}

BOOL GetWindowRect(HWND window, LPRECT rect) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    Window* w = &RequireWindow(window);
    if (!rect) return FALSE;
    *rect = gdi::ToLogical(w->rect, gdi::CallerScale());
    return TRUE;
  });
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
  return kernel::Guarded<BOOL>(FALSE, [&] { return ShiftByClientOrigin(window, point, +1); });
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
  return kernel::Guarded<BOOL>(FALSE, [&] { return ShiftByClientOrigin(window, point, -1); });
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
  return kernel::Guarded<HWND>(nullptr, [&]() -> HWND {
    for (HWND hwnd : Wm().TopLevelWindows()) {
      Window* w = Wm().Get(hwnd);
      if (!w) continue;
      if (className && !IS_INTRESOURCE(className) &&
          !kernel::EqualsNoCase(w->class_name, className))
        continue;
      if (windowName && w->title != windowName) continue;
      return hwnd;
    }
    kernel::Refuse(ERROR_FILE_NOT_FOUND);
  });
}

BOOL EnumWindows(WNDENUMPROC enumProc, LPARAM param) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    if (!enumProc) return FALSE;
    // The callback is the caller's code, and runs at the caller's scale.
    int callers_scale = kernel::ThisThreadsCodeScale().caller;
    // A snapshot: the callback may create or destroy windows.
    for (HWND hwnd : Wm().TopLevelWindows()) {
      if (!Wm().Get(hwnd)) continue;
      kernel::CodeScaleScope callers_code(callers_scale);
      if (!enumProc(hwnd, param)) break;
    }
    return TRUE;
  });
}

HWND GetWindow(HWND window, UINT command) {
  return kernel::Guarded<HWND>(nullptr, [&]() -> HWND {
    Window* w = &RequireWindow(window);
    std::vector<HWND> siblings;
    if (w->is_child()) {
      if (Window* p = Wm().Get(w->parent)) siblings = p->children;
    } else {
      siblings = Wm().TopLevelWindows();
    }
    auto it = std::find(siblings.begin(), siblings.end(), window);
    switch (command) {
      case GW_HWNDFIRST: return siblings.empty() ? nullptr : siblings.front();
      case GW_HWNDLAST: return siblings.empty() ? nullptr : siblings.back();
      case GW_HWNDNEXT:
        return (it != siblings.end() && it + 1 != siblings.end()) ? *(it + 1) : nullptr;
      case GW_HWNDPREV:
        return (it != siblings.end() && it != siblings.begin()) ? *(it - 1) : nullptr;
      case GW_OWNER: return w->owner;
      case GW_CHILD: return w->children.empty() ? nullptr : w->children.front();
      default: return nullptr;
    }
  });
}

HWND GetParent(HWND window) {
  return kernel::Guarded<HWND>(nullptr, [&]() -> HWND {
    Window* w = &RequireWindow(window);
    return w->is_child() ? w->parent : w->owner;
  });
}

int GetWindowTextW(HWND window, LPWSTR text, int maxCount) {
  return kernel::Guarded<int>(0, [&]() -> int {
    Window* w = Wm().Get(window);
    if (!w) {
      if (text && maxCount > 0) text[0] = 0;
      kernel::Refuse(ERROR_INVALID_WINDOW_HANDLE);
    }
    return CopyOut(w->title, text, maxCount);
  });
}

int GetWindowTextLengthW(HWND window) {
  return kernel::Guarded<int>(
      0, [&]() -> int { return static_cast<int>(RequireWindow(window).title.size()); });
}

BOOL SetWindowTextW(HWND window, LPCWSTR text) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    Window* w = &RequireWindow(window);
    w->title = text ? text : u"";
    Wm().Invalidate(window, true);
    Wm().text_changed_hooks().Run();
    Wm().Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    return TRUE;
  });
}

int GetClassNameW(HWND window, LPWSTR className, int maxCount) {
  return kernel::Guarded<int>(
      0, [&]() -> int { return CopyOut(RequireWindow(window).class_name, className, maxCount); });
}

DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId) {
  return kernel::Guarded<DWORD>(0, [&]() -> DWORD {
    Window* w = &RequireWindow(window);
    if (processId) *processId = w->pid;
    return w->pid;  // one thread per process: its id is the process's
  });
}
