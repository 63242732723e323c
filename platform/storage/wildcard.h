// The device's file-name patterns: * matches any run of characters, ? exactly one, and a
// pattern ending in ".*" also matches the name without that ending, so "*.*" matches every
// name, with a dot or without. Letters match whatever their case.
#pragma once
#include <string_view>

namespace storage {

bool MatchesPattern(std::u16string_view pattern, std::u16string_view name);

}  // namespace storage
