// Host files below the image's root, reached one name at a time from the root and refusing a
// symbolic link at every step below it. A folder that the host swaps for a link after the
// device listed it therefore still leads nowhere outside the root; the root itself may be a
// link (the image folder is where its owner put it).
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace storage {

// An open host folder (root, or a folder below it), or -1; the caller closes it.
int OpenFolderBelow(const std::filesystem::path& root, const std::filesystem::path& folder);

// The whole content of a regular file below root, or nullopt.
std::optional<std::string> ReadFileBelow(const std::filesystem::path& root,
                                         const std::filesystem::path& path);
// Creates or replaces a regular file below root. False on failure.
bool WriteFileBelow(const std::filesystem::path& root, const std::filesystem::path& path,
                    std::string_view bytes);
// Deletes a file below root (never a folder). False on failure.
bool RemoveFileBelow(const std::filesystem::path& root, const std::filesystem::path& path);
// Makes a folder below root. False on failure.
bool MakeFolderBelow(const std::filesystem::path& root, const std::filesystem::path& path);

}  // namespace storage
