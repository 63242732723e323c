// The window messages a script may post by name.
#pragma once
#include <optional>
#include <string_view>

#include <windows.h>

namespace pocketpc {

// The number of a WM_ message named as winuser.h spells it (case-insensitive); nullopt for a
// name the device does not define.
std::optional<UINT> MessageByName(std::string_view name);

}  // namespace pocketpc
