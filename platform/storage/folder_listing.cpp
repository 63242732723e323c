#include "storage/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

#include "kernel/text.h"
#include "storage/device_path.h"
#include "storage/host_walk.h"

namespace storage {

namespace {

// The host stamps a change with a clock that moves in steps (a scheduler tick, a few
// milliseconds), or in whole seconds on file systems without finer times; a listing read less
// than a step after the folder's last change may have missed a change made in the same step.
constexpr int64_t kHostClockStepNs = 20'000'000;
constexpr int64_t kCoarseHostClockStepNs = 2'000'000'000;

// The device name of a host entry, or nullopt when no device path can name it.
std::optional<std::u16string> DeviceName(const std::string& host_name) {
  std::u16string name = kernel::Utf16(host_name);
  if (kernel::Utf8(name) != host_name || !IsValidFileName(name) || name.size() >= MAX_PATH)
    return std::nullopt;
  return name;
}

FILETIME ToFileTime(const struct timespec& time) {
  // FILETIME counts 100-nanosecond steps from 1601-01-01; the Unix epoch is 11644473600 s later.
  int64_t ticks = static_cast<int64_t>(time.tv_sec) * 10'000'000 + time.tv_nsec / 100 +
                  INT64_C(116444736000000000);
  if (ticks < 0) ticks = 0;
  return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFF), static_cast<DWORD>(ticks >> 32)};
}

int64_t Nanoseconds(const struct timespec& time) {
  return static_cast<int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Only plain files and folders are part of the device; links and special files are not.
std::optional<Entry> EntryOf(int folder_fd, const char* host_name) {
  struct stat info;
  if (::fstatat(folder_fd, host_name, &info, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) return std::nullopt;
  Entry entry;
  entry.directory = S_ISDIR(info.st_mode);
  entry.read_only = (info.st_mode & S_IWUSR) == 0;
  entry.size = entry.directory ? 0 : static_cast<uint64_t>(info.st_size);
  entry.write_time = ToFileTime(info.st_mtim);
  return entry;
}

}  // namespace

DWORD AttributesOf(const Entry& entry) {
  DWORD attributes = entry.directory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (entry.read_only) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes;
}

std::u16string FoldedName(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& c : folded) c = kernel::FoldCase(c);
  return folded;
}

size_t FoldedNameHash::operator()(std::u16string_view name) const {
  // FNV-1a over the folded units.
  uint64_t hash = 14695981039346656037ull;
  for (char16_t c : name) {
    hash = (hash ^ kernel::FoldCase(c)) * 1099511628211ull;
  }
  return static_cast<size_t>(hash);
}

bool FoldedNameEqual::operator()(std::u16string_view a, std::u16string_view b) const {
  return kernel::EqualsNoCase(a, b);
}

std::optional<FolderListing> FolderListing::Read(HostRoot& root,
                                                 const std::filesystem::path& folder,
                                                 uint64_t stamp) {
  int fd = OpenFolderBelow(root, folder);
  if (fd < 0) return std::nullopt;
  FolderListing listing;
  struct stat info;
  DIR* dir = ::fstat(fd, &info) == 0 ? ::fdopendir(fd) : nullptr;
  if (!dir) {
    ::close(fd);
    return std::nullopt;
  }
  // The times are taken before the entries, so that a change made while reading shows later.
  listing.modified_ = info.st_mtim;
  listing.changed_ = info.st_ctim;
  ::clock_gettime(CLOCK_REALTIME, &listing.read_at_);
  std::vector<std::pair<Entry, std::string>> found;
  while (const dirent* item = ::readdir(dir)) {
    std::string host_name = item->d_name;
    if (host_name == "." || host_name == "..") continue;
    std::optional<std::u16string> name = DeviceName(host_name);
    std::optional<Entry> entry = name ? EntryOf(fd, item->d_name) : std::nullopt;
    if (!entry) continue;
    entry->name = std::move(*name);
    entry->stamp = stamp;
    found.emplace_back(std::move(*entry), std::move(host_name));
  }
  ::closedir(dir);

  std::vector<std::u16string> folded;
  folded.reserve(found.size());
  for (const auto& [entry, host_name] : found) folded.push_back(FoldedName(entry.name));
  std::vector<uint32_t> order(found.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    return folded[a] != folded[b] ? folded[a] < folded[b]
                                  : found[a].first.name < found[b].first.name;
  });
  for (uint32_t i : order) {
    std::vector<uint32_t>& same = listing.by_folded_name_[std::move(folded[i])];
    same.push_back(static_cast<uint32_t>(listing.entries_.size()));
    listing.entries_.push_back(std::move(found[i].first));
    listing.host_names_.push_back(std::move(found[i].second));
  }
  for (auto& [name, same] : listing.by_folded_name_) {
    std::sort(same.begin(), same.end(), [&](uint32_t a, uint32_t b) {
      return listing.host_names_[a] < listing.host_names_[b];
    });
  }
  return listing;
}

FILETIME FolderListing::write_time() const {
  return ToFileTime(modified_);
}

const Entry* FolderListing::Find(std::u16string_view name) const {
  auto it = by_folded_name_.find(name);
  if (it == by_folded_name_.end()) return nullptr;
  for (uint32_t index : it->second)
    if (entries_[index].name == name) return &entries_[index];
  return &entries_[it->second.front()];
}

const std::string& FolderListing::HostName(const Entry& entry) const {
  return host_names_[static_cast<size_t>(&entry - entries_.data())];
}

bool FolderListing::MayBeOutdated(const std::string& folder) const {
  struct stat info;
  if (::stat(folder.c_str(), &info) != 0) return true;
  if (!SameTime(info.st_mtim, modified_) || !SameTime(info.st_ctim, changed_)) return true;
  int64_t last_change = std::max(Nanoseconds(modified_), Nanoseconds(changed_));
  bool whole_seconds = modified_.tv_nsec == 0 && changed_.tv_nsec == 0;
  int64_t step = whole_seconds ? kCoarseHostClockStepNs : kHostClockStepNs;
  return Nanoseconds(read_at_) - last_change < step;
}

}  // namespace storage
