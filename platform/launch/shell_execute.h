// What ShellExecuteEx opens: a program file, a shortcut's target, a folder (in the file
// explorer) or a document through the program its type is associated with in the registry
// (HKEY_CLASSES_ROOT). A bare name is looked for in \Windows too.
#pragma once
#include <string>

#include "kernel/result.h"
#include <windows.h>

namespace kernel {
class Kernel;
}

namespace launch {

// Starts what `file` names with `parameters`: the new process's pid, or why nothing started
// (ERROR_FILE_NOT_FOUND, ERROR_NO_ASSOCIATION, the lookup's or the start's own code).
kernel::Result<DWORD> OpenFile(kernel::Kernel& kernel, const std::u16string& file,
                               const std::u16string& parameters);

}  // namespace launch
