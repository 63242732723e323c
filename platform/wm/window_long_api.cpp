// The window longs: the values the negative indexes name, and the class's extra bytes.
#include "wm/api_common.h"

using namespace wm;

namespace {

// The values the negative indexes name; any other negative index fails with ERROR_INVALID_INDEX.
LONG_PTR GetSystemLong(const Window& w, int index) {
  switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w.proc);
    case GWL_ID: return w.id;
    case GWL_STYLE: return static_cast<LONG>(w.style);
    case GWL_EXSTYLE: return static_cast<LONG>(w.ex_style);
    case GWL_USERDATA: return w.user_data;
    default: kernel::Refuse(ERROR_INVALID_INDEX);
  }
}

LONG_PTR SetSystemLong(Window& w, int index, LONG_PTR value) {
  LONG_PTR old = GetSystemLong(w, index);
  switch (index) {
    case GWL_WNDPROC: w.proc = reinterpret_cast<WNDPROC>(value); break;
    case GWL_ID: w.id = static_cast<int>(value); break;
    case GWL_STYLE: w.style = static_cast<DWORD>(value); break;
    case GWL_EXSTYLE: w.ex_style = static_cast<DWORD>(value); break;
    case GWL_USERDATA: w.user_data = value; break;
    default: break;
  }
  return old;
}

// A non-negative index is a byte offset into the window's extra bytes: a LONG from
// GetWindowLongW, a LONG_PTR from GetWindowLongPtrW. A value that does not lie wholly inside the
// class's cbWndExtra bytes fails with ERROR_INVALID_INDEX, as on the device.
template <class T>
T GetExtraLong(const Window& w, int index) {
  T value{};
  if (!w.ReadExtra(static_cast<size_t>(index), &value)) kernel::Refuse(ERROR_INVALID_INDEX);
  return value;
}

template <class T>
T SetExtraLong(Window& w, int index, T value) {
  T old = GetExtraLong<T>(w, index);
  w.WriteExtra(static_cast<size_t>(index), value);
  return old;
}

}  // namespace

LONG_PTR GetWindowLongPtrW(HWND window, int index) {
  return kernel::Guarded<LONG_PTR>(0, [&]() -> LONG_PTR {
    const Window& w = RequireWindow(window);
    return index < 0 ? GetSystemLong(w, index) : GetExtraLong<LONG_PTR>(w, index);
  });
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
  return kernel::Guarded<LONG_PTR>(0, [&]() -> LONG_PTR {
    Window& w = RequireWindow(window);
    return index < 0 ? SetSystemLong(w, index, value) : SetExtraLong<LONG_PTR>(w, index, value);
  });
}

LONG GetWindowLongW(HWND window, int index) {
  return kernel::Guarded<LONG>(0, [&]() -> LONG {
    const Window& w = RequireWindow(window);
    return index < 0 ? static_cast<LONG>(GetSystemLong(w, index)) : GetExtraLong<LONG>(w, index);
  });
}

LONG SetWindowLongW(HWND window, int index, LONG value) {
  return kernel::Guarded<LONG>(0, [&]() -> LONG {
    Window& w = RequireWindow(window);
    return index < 0 ? static_cast<LONG>(SetSystemLong(w, index, value))
                     : SetExtraLong<LONG>(w, index, value);
  });
}
