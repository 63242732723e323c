// The icons the shell gives files: a program file's from its icon spec, a shortcut's from its
// target, a folder's. Every icon returned is a new handle that the caller destroys.
// SHGetFileInfo answers SHGFI_ICON (with SHGFI_SMALLICON) only; names and types are not filled.
#pragma once
#include <optional>
#include <string>

#include "kernel/program.h"
#include <windows.h>

namespace shell {

// The description a program file holds, or nullopt when the file is missing or is no program.
std::optional<kernel::ProgramDescription> ReadProgramFile(const std::u16string& path);

enum class IconSize { Large, Small };
// A new icon for the file at path, or null when it has none.
HICON IconForFile(const std::u16string& path, IconSize size);

}  // namespace shell
