// Files the runner reads and writes on the host: the script it reads, the screenshots and state
// dumps it writes.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pocketpc {

// A whole file's bytes; nullopt, with why in `why`, when it cannot be read (a folder cannot).
std::optional<std::string> ReadHostFile(const std::filesystem::path& file, std::string& why);

// Writes `bytes` as `file`: first into `file`.part beside it, then renamed over it, so that a
// failure leaves an older file whole. Only a regular file or a new one is written over: a
// folder, a device node, a pipe or a symbolic link, at `file` or at its part file, is refused,
// never followed or replaced. Returns why the file could not be written, or nullopt.
std::optional<std::string> WriteHostFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace pocketpc
