// The listings of the host folders the device has looked into, each read once and kept until
// the device writes into the folder (or the host is seen to have changed it), so that finding a
// name costs a lookup in memory instead of calls to the host.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "storage/folder_listing.h"

namespace storage {

class HostRoot;

class FolderCache {
 public:
  // Folders are read below root without following links (host_walk.h).
  explicit FolderCache(HostRoot& root) : root_(root) {}

  // The listing of a host folder (its path's text), read on first use; null when the folder
  // cannot be read. The pointer holds until the next call that changes the cache.
  const FolderListing* Get(const std::string& folder);
  // The listing read again when the host may have changed the folder since (a name asked for
  // and missing may have been made on the host); else the kept one.
  const FolderListing* Recheck(const std::string& folder);

  // Drops the listing of a folder the device changed, and of every folder below it.
  void Forget(const std::filesystem::path& folder);
  // Drops every listing (the device boots: the host may have changed anything).
  void Clear();

 private:
  const FolderListing* ReadInto(const std::string& folder);

  HostRoot& root_;
  std::unordered_map<std::string, std::unique_ptr<FolderListing>> folders_;
  uint64_t next_stamp_ = 1;
};

}  // namespace storage
