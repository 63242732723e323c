#include "shell/overlay_window.h"

#include "wm/wm.h"

namespace shell {

HWND MakeOverlayWindow(wm::WindowManager& wm, const RECT& rect, const char16_t* class_name,
                       DWORD pid) {
  wm::CreateParams params;
  params.ex_style = WS_EX_TOPMOST;
  params.class_name = class_name;
  params.style = WS_POPUP | WS_VISIBLE;
  params.x = rect.left;
  params.y = rect.top;
  params.width = rect.right - rect.left;
  params.height = rect.bottom - rect.top;
  params.no_activate = true;
  return wm.Create(params, pid);
}

}  // namespace shell
