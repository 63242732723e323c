// A registry file the registry could not read in full (lines skipped, random bytes, or zero
// bytes, which the device never writes) is kept aside before the registry writes to the image,
// so that what it could not read is never written over.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace reg {

// The kept copy of "registry.reg" is "registry.reg.unread-1", or -2, -3, ... when that name is
// taken: an earlier copy is never replaced.
inline constexpr std::string_view kUnreadCopySuffix = ".unread-";

// Writes bytes, flushed to the disk, to the first free "<file>.unread-<n>"; the copy's path, or
// nullopt when none could be written.
std::optional<std::filesystem::path> KeepUnreadFileAside(const std::filesystem::path& file,
                                                         std::string_view bytes);

// The one line (without its line end) that tells where the file went:
//   registry: 3 lines of <file> could not be read; the file as it was is kept in <copy>
//   registry: <file> is empty; the file as it was is kept in <copy>
std::string KeptAsideMessage(const std::filesystem::path& file, const std::filesystem::path& copy,
                             int lines_skipped, bool empty);

}  // namespace reg
