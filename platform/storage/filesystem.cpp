#include "storage/filesystem.h"

#include <algorithm>
#include <chrono>

#include "device/device.h"
#include "kernel/text.h"
#include "storage/device_path.h"
#include "storage/host_file.h"

namespace storage {

namespace fs = std::filesystem;

namespace {

// Only plain files and folders are part of the device; links and special files are not.
bool IsUsable(const fs::file_status& status) {
  return fs::is_regular_file(status) || fs::is_directory(status);
}

std::u16string FoldedName(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& c : folded) c = kernel::FoldCase(c);
  return folded;
}

// The device name of a host entry, or nullopt when no device path can name it.
std::optional<std::u16string> DeviceName(const fs::path& host) {
  std::string utf8 = host.filename().string();
  std::u16string name = kernel::Utf16(utf8);
  if (kernel::Utf8(name) != utf8 || !IsValidFileName(name) || name.size() >= MAX_PATH)
    return std::nullopt;
  return name;
}

// A host entry found for a device name, with the status it was found by (links not followed).
struct Child {
  fs::path path;
  fs::file_status status;
};

// The host entry in folder whose name equals name whatever the case; the exact spelling
// first, else the first match in sorted order.
std::optional<Child> FindChild(const fs::path& folder, std::u16string_view name) {
  if (!IsValidFileName(name)) return std::nullopt;
  std::error_code ec;
  fs::path exact = folder / kernel::Utf8(name);
  fs::file_status status = fs::symlink_status(exact, ec);
  if (IsUsable(status)) return Child{std::move(exact), status};
  std::optional<Child> best;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    fs::file_status entry_status = entry.symlink_status(ec);
    if (!IsUsable(entry_status)) continue;
    std::optional<std::u16string> candidate = DeviceName(entry.path());
    if (!candidate || !kernel::EqualsNoCase(*candidate, name)) continue;
    if (!best || entry.path().filename() < best->path.filename())
      best = Child{entry.path(), entry_status};
  }
  return best;
}

FILETIME ToFileTime(fs::file_time_type time) {
  // FILETIME counts 100-nanosecond steps from 1601-01-01; the Unix epoch is 11644473600 s later.
  auto since_unix = std::chrono::file_clock::to_sys(time).time_since_epoch();
  int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since_unix).count() / 100 +
                  INT64_C(116444736000000000);
  if (ticks < 0) ticks = 0;
  return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFF), static_cast<DWORD>(ticks >> 32)};
}

Entry EntryOf(const fs::path& host, std::u16string name) {
  std::error_code ec;
  Entry entry;
  entry.name = std::move(name);
  fs::file_status status = fs::symlink_status(host, ec);
  entry.directory = fs::is_directory(status);
  entry.read_only = (status.permissions() & fs::perms::owner_write) == fs::perms::none;
  if (!entry.directory) {
    uintmax_t size = fs::file_size(host, ec);
    entry.size = ec ? 0 : size;
  }
  fs::file_time_type time = fs::last_write_time(host, ec);
  if (!ec) entry.write_time = ToFileTime(time);
  return entry;
}

}  // namespace

DWORD AttributesOf(const Entry& entry) {
  DWORD attributes = entry.directory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (entry.read_only) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes;
}

FileSystem::FileSystem(device::Device& device) : device_(device) {}
FileSystem::~FileSystem() = default;

fs::path FileSystem::root() const {
  const fs::path& image = device_.options().image;
  return image.empty() ? fs::path() : image / "root";
}

Lookup FileSystem::Resolve(std::u16string_view path) const {
  Lookup result;
  std::error_code ec;
  fs::path host = root();
  if (host.empty() || !fs::is_directory(host, ec)) return result;
  std::vector<std::u16string> parts = SplitDevicePath(path);
  bool directory = true;  // the root is a folder
  for (size_t i = 0; i < parts.size(); ++i) {
    bool last = i + 1 == parts.size();
    std::optional<Child> child = FindChild(host, parts[i]);
    if (!child) {
      if (!last) return result;
      result.status = Lookup::Status::MissingLeaf;
      result.host = host / kernel::Utf8(parts[i]);
      // A name taken by a link or special file cannot be created either.
      result.creatable =
          IsValidFileName(parts[i]) && !fs::exists(fs::symlink_status(result.host, ec));
      return result;
    }
    directory = fs::is_directory(child->status);
    if (!last && !directory) return result;
    host = std::move(child->path);
  }
  result.status = Lookup::Status::Found;
  result.host = host;
  result.directory = directory;
  return result;
}

std::optional<Entry> FileSystem::Stat(std::u16string_view path) const {
  Lookup lookup = Resolve(path);
  if (lookup.status != Lookup::Status::Found) return std::nullopt;
  std::u16string name =
      SplitDevicePath(path).empty() ? u"" : kernel::Utf16(lookup.host.filename().string());
  Entry entry = EntryOf(lookup.host, std::move(name));
  entry.directory = lookup.directory;
  return entry;
}

std::vector<Entry> FileSystem::List(const fs::path& folder) const {
  std::vector<Entry> entries;
  std::error_code ec;
  for (const fs::directory_entry& item : fs::directory_iterator(folder, ec)) {
    if (!IsUsable(item.symlink_status(ec))) continue;
    if (std::optional<std::u16string> name = DeviceName(item.path()))
      entries.push_back(EntryOf(item.path(), std::move(*name)));
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    std::u16string fa = FoldedName(a.name), fb = FoldedName(b.name);
    return fa != fb ? fa < fb : a.name < b.name;
  });
  return entries;
}

std::optional<std::string> FileSystem::ReadFile(const std::u16string& path) const {
  Lookup lookup = Resolve(path);
  if (lookup.status != Lookup::Status::Found || lookup.directory) return std::nullopt;
  return ReadHostFile(lookup.host);
}

bool FileSystem::WriteFile(const std::u16string& path, const std::string& bytes) {
  Lookup lookup = Resolve(path);
  bool writable = (lookup.status == Lookup::Status::Found && !lookup.directory) ||
                  (lookup.status == Lookup::Status::MissingLeaf && lookup.creatable);
  return writable && WriteHostFile(lookup.host, bytes);
}

}  // namespace storage
