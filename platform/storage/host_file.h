// Writing host files so that a crash (the host's, or the battery pulled) never leaves a torn
// file behind. Used for the device image's registry file and the image itself.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace storage {

// Replaces a file atomically: the bytes go to "<path>.tmp", are flushed to the disk, and the
// temporary file is renamed over the file (and the rename flushed). A crash leaves either the
// old or the new file. False on any failure, with no temporary file left behind.
[[nodiscard]] bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Appends bytes to an existing file of exactly expected_size bytes (without flushing them to
// the disk). On any
// failure (also when the file has another size) the file is cut back to its old length and
// false is returned.
[[nodiscard]] bool AppendToFile(const std::filesystem::path& path, std::string_view bytes,
                                uintmax_t expected_size);

// Creates or replaces a regular file (never through a symbolic link). False on failure.
[[nodiscard]] bool WriteHostFile(const std::filesystem::path& path, std::string_view bytes);

// The whole content of a regular host file (never through a symbolic link), or nullopt.
std::optional<std::string> ReadHostFile(const std::filesystem::path& path);

}  // namespace storage
