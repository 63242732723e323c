// Writing host files so that a crash (the host's, or the battery pulled) never leaves a torn
// file behind. Used for the device image's registry file and the image itself.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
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

enum class NewFileResult { Created, NameTaken, Failed };
// Creates a file that does not exist yet (never replacing anything at path, not even a
// symbolic link) and flushes it and its folder to the disk, so that it is safely there before
// whatever the caller does next. On failure nothing is left at path.
[[nodiscard]] NewFileResult CreateNewHostFile(const std::filesystem::path& path,
                                              std::string_view bytes);

// Creates or replaces a regular file (never through a symbolic link). False on failure.
[[nodiscard]] bool WriteHostFile(const std::filesystem::path& path, std::string_view bytes);

// Hands a regular host file's content (never through a symbolic link) to `piece` in pieces of
// up to a megabyte, so that a large file is never held whole. False when it cannot be read.
bool ReadHostFileInPieces(const std::filesystem::path& path,
                          const std::function<void(std::string_view)>& piece);

// The whole content of a regular host file (never through a symbolic link), or nullopt.
std::optional<std::string> ReadHostFile(const std::filesystem::path& path);

}  // namespace storage
