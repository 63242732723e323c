// SHNotificationAdd and SHNotificationRemove: the title bar's notification icons.
#include <aygshell.h>

#include "device/device.h"
#include "kernel/api_guard.h"
#include "shell/shell.h"

// Both calls answer with an error code and set no last error.
LRESULT SHNotificationAdd(SHNOTIFICATIONDATA* data) {
  return kernel::GuardedCode([&]() -> LRESULT {
    if (!data || data->cbStruct != sizeof(SHNOTIFICATIONDATA)) return ERROR_INVALID_PARAMETER;
    shell::Shell& shell = device::Device::Current().shell();
    shell::Notification n;
    n.clsid = data->clsid;
    n.id = data->dwID;
    n.icon = data->hicon;
    n.flags = data->grfFlags;
    n.duration = data->csDuration;
    n.sink = data->hwndSink;
    n.param = data->lParam;
    if (data->pszTitle) n.title = data->pszTitle;
    if (data->pszHTML) n.html = data->pszHTML;
    shell.notifications().Add(n);
    if (n.flags & SHNF_STRAIGHTTOTRAY)
      shell.bubble().CloseFor(n.clsid, n.id);
    else
      shell.bubble().Show(n, shell.pid());
    shell.title_bar().Changed();
    return ERROR_SUCCESS;
  });
}

LRESULT SHNotificationRemove(const CLSID* clsid, DWORD id) {
  return kernel::GuardedCode([&]() -> LRESULT {
    if (!clsid) return ERROR_INVALID_PARAMETER;
    shell::Shell& shell = device::Device::Current().shell();
    shell.bubble().CloseFor(*clsid, id);
    if (!shell.notifications().Remove(*clsid, id)) return ERROR_NOT_FOUND;
    shell.title_bar().Changed();
    return ERROR_SUCCESS;
  });
}
