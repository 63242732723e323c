/*
 * Keeps a registry file that could not be read in full by writing its bytes under the first unused
 * numbered name beside it, and builds the one-line message that says where they went.
 */
#include "registry/unread_file.h"

#include "storage/host_file.h"

namespace reg {

namespace {

// Enough for any image a person keeps; past it the registry stops writing rather than
// replace a copy.
constexpr int kMaxCopies = 9999;

}  // namespace

std::optional<std::filesystem::path> KeepUnreadFileAside(const std::filesystem::path& file,
                                                         std::string_view bytes) {
  // Names are tried from 1 upward; a taken name moves on to the next, while any other failure
  // gives up at once.
  for (int n = 1; n <= kMaxCopies; ++n) {
    std::filesystem::path copy = file;
    copy += std::string(kUnreadCopySuffix) + std::to_string(n);
    switch (storage::CreateNewHostFile(copy, bytes)) {
      case storage::NewFileResult::Created: return copy;
      case storage::NewFileResult::NameTaken: continue;
      case storage::NewFileResult::Failed: return std::nullopt;
    }
  }
  // Every name up to the limit is taken, so nothing is written.
  return std::nullopt;
}

std::string KeptAsideMessage(const std::filesystem::path& file, const std::filesystem::path& copy,
                             int lines_skipped, bool empty) {
  // One skipped line reads "1 line of"; any other count takes the plural.
  std::string what = empty ? file.string() + " is empty"
                           : std::to_string(lines_skipped) +
                                 (lines_skipped == 1 ? " line of " : " lines of ") + file.string() +
                                 " could not be read";
  return "registry: " + what + "; the file as it was is kept in " + copy.string();
}

}  // namespace reg
