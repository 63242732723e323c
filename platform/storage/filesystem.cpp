/*
 * Maps device paths onto the host folder tree under the image's "root" folder. Resolve walks the
 * parsed components through the cached listings in folders_, building the host path as UTF-8 text;
 * the changing calls take a Lookup from it, make their host change through Change, and then drop
 * the cached listings of the target and its parent so the next lookup reads them again.
 */
#include "storage/filesystem.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "kernel/text.h"
#include "storage/device_path.h"
#include "storage/host_walk.h"

namespace storage {

namespace fs = std::filesystem;

namespace {

fs::path RootOf(const fs::path& image) {
  return image.empty() ? fs::path() : image / "root";
}

}  // namespace

FileSystem::FileSystem(const fs::path& image) : host_root_(RootOf(image)), folders_(host_root_) {}
FileSystem::~FileSystem() = default;

void FileSystem::ForgetFolders() {
  folders_.Clear();
  host_root_.Close();
}

// listing is passed in and out: on a miss it is replaced by a fresh read of the folder, possibly
// null, and Resolve goes on with that listing and stops on a null one.
const Entry* FileSystem::FindChild(const std::string& folder, const FolderListing*& listing,
                                   std::u16string_view name) const {
  if (const Entry* entry = listing->Find(name)) return entry;
  // The host may have made the name since the folder was read.
  listing = folders_.Recheck(folder);
  return listing ? listing->Find(name) : nullptr;
}

DWORD MissingError(const Lookup& lookup) {
  // Meant for a lookup that found nothing: a missing last component is ERROR_FILE_NOT_FOUND, and
  // any other failure but a refusal is ERROR_PATH_NOT_FOUND.
  switch (lookup.status) {
    case Lookup::Status::Refused: return lookup.error;
    case Lookup::Status::MissingLeaf: return ERROR_FILE_NOT_FOUND;
    default: return ERROR_PATH_NOT_FOUND;
  }
}

Lookup FileSystem::Resolve(std::u16string_view path) const {
  Lookup result;
  DevicePath device_path = ParseDevicePath(path);
  if (device_path.error) {
    result.status = Lookup::Status::Refused;
    result.error = device_path.error;
    return result;
  }
  // The host path is built as text: a path object would take every component apart again at
  // each step.
  const std::string& root_text = root().native();
  // This and the next early return leave the result as constructed, with no host path and neither
  // Found nor MissingLeaf status.
  if (root_text.empty()) return result;
  std::string host;
  host.reserve(root_text.size() + 1 + 3 * path.size());  // UTF-8 takes at most 3 bytes a unit
  host = root_text;
  const FolderListing* listing = folders_.Get(host);
  if (!listing) return result;
  FILETIME root_write_time = listing->write_time();
  const Entry* found = nullptr;  // the last component's entry; null for the root
  auto append_name = [&host](std::string_view name) {
    // The slash test keeps a root text that already ends in '/' from getting a second one.
    if (host.back() != '/') host += '/';
    host += name;
  };
  const std::vector<std::u16string_view>& parts = device_path.parts;
  for (size_t i = 0; i < parts.size(); ++i) {
    bool last = i + 1 == parts.size();
    // An invalid name is not looked for and counts as absent; being invalid it is also not
    // creatable below.
    const Entry* child = IsValidFileName(parts[i]) ? FindChild(host, listing, parts[i]) : nullptr;
    if (!child) {
      // An absent middle component, or a folder that could not be read again, ends the walk as
      // neither Found nor MissingLeaf.
      if (!last || !listing) return result;
      result.status = Lookup::Status::MissingLeaf;
      append_name(kernel::Utf8(parts[i]));
      result.host = std::move(host);
      // A name taken by a link or special file cannot be created either.
      struct stat taken;
      // lstat does not follow a link, so a link counts as taken even when it leads nowhere.
      result.creatable = IsValidFileName(parts[i]) && ::lstat(result.host.c_str(), &taken) != 0;
      return result;
    }
    if (!last && !child->directory) return result;
    append_name(listing->HostName(*child));
    found = child;
    // The next folder's listing is read before its component is looked for; one that cannot be
    // read ends the walk.
    if (!last && !(listing = folders_.Get(host))) return result;
  }
  result.status = Lookup::Status::Found;
  result.host = std::move(host);
  if (found) {
    result.entry = *found;
  } else {
    result.entry.directory = true;
    result.entry.write_time = root_write_time;
  }
  result.directory = result.entry.directory;
  return result;
}

const std::vector<Entry>* FileSystem::List(const fs::path& folder) const {
  const FolderListing* listing = folders_.Get(folder.native());
  return listing ? &listing->entries() : nullptr;
}

std::optional<std::string> FileSystem::ReadFile(const std::u16string& path) const {
  return ReadFile(Resolve(path));
}

std::optional<std::string> FileSystem::ReadFile(const Lookup& lookup) const {
  if (lookup.status != Lookup::Status::Found || lookup.directory) return std::nullopt;
  return ReadFileBelow(host_root_, lookup.host);
}

template <typename HostWrite>
bool FileSystem::Change(const Lookup& target, HostWrite write) {
  bool done = write(target.host);
  // Dropped even when the write failed: it may have made or cut the file before failing.
  folders_.Forget(fs::path(target.host).parent_path());
  folders_.Forget(target.host);
  return done;
}

bool FileSystem::WriteFile(const std::u16string& path, const std::string& bytes) {
  Lookup lookup = Resolve(path);
  // Either an existing file to overwrite or a name that may be made.
  bool writable = (lookup.status == Lookup::Status::Found && !lookup.directory) ||
                  (lookup.status == Lookup::Status::MissingLeaf && lookup.creatable);
  return writable && Change(lookup, [&](const fs::path& host) {
           return WriteFileBelow(host_root_, host, bytes);
         });
}

bool FileSystem::RemoveFile(const Lookup& lookup) {
  if (lookup.status != Lookup::Status::Found || lookup.directory) return false;
  return Change(lookup, [&](const fs::path& host) { return RemoveFileBelow(host_root_, host); });
}

bool FileSystem::MakeFolder(const Lookup& lookup) {
  if (lookup.status != Lookup::Status::MissingLeaf || !lookup.creatable) return false;
  return Change(lookup, [&](const fs::path& host) { return MakeFolderBelow(host_root_, host); });
}

bool FileSystem::RemoveFolder(const Lookup& lookup) {
  if (lookup.status != Lookup::Status::Found || !lookup.directory) return false;
  return Change(lookup, [&](const fs::path& host) { return RemoveFolderBelow(host_root_, host); });
}

int FileSystem::Open(const Lookup& lookup, OpenMode mode) {
  // Cutting a file needs the host's write access, whatever the handle may do.
  bool host_write = mode.write || mode.truncate;
  // With truncate, a handle opened only for reading still opens O_RDWR, and one opened for neither
  // opens O_WRONLY.
  int flags = mode.read && host_write ? O_RDWR : host_write ? O_WRONLY : O_RDONLY;
  if (lookup.status == Lookup::Status::Found && !lookup.directory) {
    if (!mode.truncate) return OpenFileBelow(host_root_, lookup.host, flags, 0);
    int fd = -1;
    Change(lookup, [&](const fs::path& host) {
      fd = OpenFileBelow(host_root_, host, flags | O_TRUNC, 0);
      return fd >= 0;
    });
    return fd;
  }
  if (lookup.status != Lookup::Status::MissingLeaf || !lookup.creatable) return -1;
  int fd = -1;
  mode_t permissions = mode.read_only ? 0444 : 0644;
  Change(lookup, [&](const fs::path& host) {
    // O_EXCL makes the open fail if the host made the name after the lookup, instead of opening
    // what is there; read-only files are made 0444.
    fd = OpenFileBelow(host_root_, host, flags | O_CREAT | O_EXCL, permissions);
    return fd >= 0;
  });
  return fd;
}

void FileSystem::FileWritten(const std::string& host) {
  // Only the parent's listing is dropped, since that is where the file's size and write time are
  // kept.
  folders_.Forget(fs::path(host).parent_path());
}

}  // namespace storage
