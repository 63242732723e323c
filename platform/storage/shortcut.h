// Shortcut files: UTF-8 text "<length>#<target with its arguments>", for example
// 19#"\Windows\calc.exe". The length counts the target's characters; files written by hand on
// real devices often miscount it, so reading takes the text up to the line's end whatever the
// number says.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace storage {

// The most characters a shortcut's target may have.
constexpr size_t kMaxShortcutTarget = 256;

// The target a shortcut file holds, or nullopt when the text is no shortcut (no digits before
// the '#', no '#', or nothing after it).
std::optional<std::u16string> ParseShortcut(std::string_view bytes);
std::string FormatShortcut(std::u16string_view target);

}  // namespace storage
