#include "controls/controls.h"

#include <commctrl.h>

#include "controls/control_common.h"

namespace controls {

namespace {
// Room for a dialog's DWLP_MSGRESULT, DWLP_DLGPROC and DWLP_USER values, each pointer-sized.
constexpr int kDialogExtraBytes = static_cast<int>(DWLP_USER + sizeof(LONG_PTR));

void RegisterSystemClass(wm::WindowManager& wm, const char16_t* name, WNDPROC proc, int extra = 0) {
  wm::WindowClass cls;
  cls.name = name;
  cls.proc = proc;
  cls.window_extra = extra;
  wm.RegisterClass(cls, 0);
}
}  // namespace

Controls::Controls(kernel::Kernel& kernel, gdi::Gdi& gdi, wm::WindowManager& wm)
    : kernel_(kernel), gdi_(gdi), wm_(wm) {
  RegisterSystemClass(wm, u"Dialog", DialogWindowProc, kDialogExtraBytes);
  RegisterSystemClass(wm, u"STATIC", StaticProc);
  RegisterSystemClass(wm, u"BUTTON", ButtonProc);
  RegisterSystemClass(wm, u"EDIT", EditProc);
  RegisterSystemClass(wm, u"msctls_updown32", UpDownProc);
  RegisterSystemClass(wm, u"SysListView32", ListViewProc);
}

Controls::~Controls() = default;

bool Controls::InitCommonControls(DWORD classes) {
  // Both classes are registered with the device; asking for them only checks the request.
  constexpr DWORD kOffered = ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS;
  return (classes & ~kOffered) == 0;
}

}  // namespace controls
