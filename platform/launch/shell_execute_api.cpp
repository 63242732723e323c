// ShellExecuteEx: opens a program file, a shortcut's target, a folder or a document.
#include <shellapi.h>

#include "device/device.h"
#include "kernel/api_guard.h"
#include "kernel/kernel.h"
#include "launch/shell_execute.h"

BOOL ShellExecuteEx(LPSHELLEXECUTEINFO info) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> kernel::Result<BOOL> {
    if (!info || info->cbSize != sizeof(SHELLEXECUTEINFO)) kernel::Refuse(ERROR_INVALID_PARAMETER);
    if (!info->lpFile) kernel::Refuse(ERROR_FILE_NOT_FOUND);
    kernel::Kernel& kernel = device::Device::Current().kernel();
    kernel::Result<DWORD> opened =
        launch::OpenFile(kernel, info->lpFile, info->lpParameters ? info->lpParameters : u"");
    if (!opened) {
      // hInstApp carries the shell's own small code for the failure (32 or below).
      DWORD error = opened.error();
      uintptr_t code = error == ERROR_NO_ASSOCIATION ? 31 : (error <= 32 ? error : 2);
      info->hInstApp = reinterpret_cast<HINSTANCE>(code);
      return kernel::Failed(error);
    }
    info->hInstApp = reinterpret_cast<HINSTANCE>(uintptr_t{33});  // above 32: success
    if (info->fMask & SEE_MASK_NOCLOSEPROCESS)
      info->hProcess = kernel.OpenProcessHandle(opened.value());
    return TRUE;
  });
}
