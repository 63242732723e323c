// The window messages a script may post by name.
#pragma once
#include <optional>
#include <string_view>

#include <windows.h>

namespace pocketpc {

// The number of a WM_ message named as winuser.h spells it (case-insensitive); nullopt for a
// name the device does not define.
std::optional<UINT> MessageByName(std::string_view name);

// Which of a message's parameters the receiver reads as pointers. A script has no memory of the
// device's to point into, so it may post only 0 in them.
struct PointerParams {
  bool wparam = false;
  bool lparam = false;
};
PointerParams PointerParamsOf(UINT message);

}  // namespace pocketpc
