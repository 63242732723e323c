// One host folder as the device sees it: the entries a device path can name, read from the host
// with one status call each, and found by name whatever its case.
#pragma once
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <windows.h>

namespace storage {

class HostRoot;

// One entry of a folder listing.
struct Entry {
  std::u16string name;
  bool directory = false;
  bool read_only = false;
  uint64_t size = 0;
  FILETIME write_time{0, 0};
  // Changes whenever the folder holding the entry is read again (after any write of the device
  // into it), so that what was derived from the file can be kept while the stamp stays.
  uint64_t stamp = 0;
};

// FILE_ATTRIBUTE_* of an entry.
DWORD AttributesOf(const Entry& entry);

std::u16string FoldedName(std::u16string_view name);

// Hash and equality of names as their folded forms, folding as they go: a name in any case finds
// its folded key without a folded copy being made.
struct FoldedNameHash {
  using is_transparent = void;
  size_t operator()(std::u16string_view name) const;
};
struct FoldedNameEqual {
  using is_transparent = void;
  bool operator()(std::u16string_view a, std::u16string_view b) const;
};

class FolderListing {
 public:
  // The usable entries (plain files and folders whose host names the device can spell) of a
  // folder at or below root, reached without following links, or nullopt when the host folder
  // cannot be read. stamp marks every entry.
  static std::optional<FolderListing> Read(HostRoot& root, const std::filesystem::path& folder,
                                           uint64_t stamp);

  // Sorted case-insensitively (then by exact name), as a search lists them.
  const std::vector<Entry>& entries() const { return entries_; }
  // The folder's own last write time, for the root's entry.
  FILETIME write_time() const;

  // The entry named name whatever its case: the exact spelling first, else the first match in
  // the order of the host names. Null when there is none.
  const Entry* Find(std::u16string_view name) const;
  // The host file name of an entry of this listing.
  const std::string& HostName(const Entry& entry) const;

  // True when the host may have changed the folder since it was read: its times differ, or it
  // was read so soon after its last change that a later change could carry the same time.
  bool MayBeOutdated(const std::string& folder) const;

 private:
  std::vector<Entry> entries_;
  std::vector<std::string> host_names_;  // parallel to entries_
  // Folded name -> indices into entries_, in the order of the host names.
  std::unordered_map<std::u16string, std::vector<uint32_t>, FoldedNameHash, FoldedNameEqual>
      by_folded_name_;
  struct timespec modified_ {
  }, changed_{}, read_at_{};
};

}  // namespace storage
