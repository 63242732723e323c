/*
 * Keeps each host folder's listing, keyed by its path's text. Get reads a folder on first use,
 * Recheck reads it again when the host may have changed it, and Forget drops a folder together
 * with every folder below it.
 */
#include "storage/folder_cache.h"

namespace storage {

const FolderListing* FolderCache::Get(const std::string& folder) {
  auto it = folders_.find(folder);
  if (it != folders_.end()) return it->second.get();
  return ReadInto(folder);
}

const FolderListing* FolderCache::Recheck(const std::string& folder) {
  auto it = folders_.find(folder);
  if (it != folders_.end() && !it->second->MayBeOutdated(folder)) return it->second.get();
  return ReadInto(folder);
}

void FolderCache::Forget(const std::filesystem::path& folder) {
  const std::string& key = folder.native();
  for (auto it = folders_.begin(); it != folders_.end();) {
    const std::string& other = it->first;
    // The '/' check means forgetting "r/a" drops "r/a/b" but keeps "r/ab".
    bool below = other.size() > key.size() && other.compare(0, key.size(), key) == 0 &&
                 other[key.size()] == '/';
    it = other == key || below ? folders_.erase(it) : std::next(it);
  }
}

void FolderCache::Clear() {
  folders_.clear();
}

const FolderListing* FolderCache::ReadInto(const std::string& folder) {
  // Each read takes a fresh stamp, so entries of a folder read again never share the stamp of an
  // earlier read.
  std::optional<FolderListing> listing = FolderListing::Read(root_, folder, next_stamp_++);
  if (!listing) {
    // A folder that cannot be read is not remembered: it may be made later.
    folders_.erase(folder);
    return nullptr;
  }
  // Replacing the slot frees the old listing, so pointers handed out for it no longer hold.
  std::unique_ptr<FolderListing>& slot = folders_[folder];
  slot = std::make_unique<FolderListing>(std::move(*listing));
  return slot.get();
}

}  // namespace storage
