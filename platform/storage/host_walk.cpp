#include "storage/host_walk.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "storage/host_file.h"

namespace storage {

namespace fs = std::filesystem;

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// The names leading from root to path; nullopt when path is not below root.
std::optional<std::vector<std::string>> NamesBelow(const fs::path& root, const fs::path& path) {
  fs::path relative = path.lexically_relative(root);
  if (relative.empty()) return std::nullopt;
  std::vector<std::string> names;
  for (const fs::path& name : relative) {
    const std::string& text = name.native();
    if (text.empty() || text == "." || text == ".." || text.find('/') != std::string::npos)
      return std::nullopt;
    names.push_back(text);
  }
  return names;
}

// Errors by which a kernel says it has no openat2, or will not let this process use it.
bool RefusesOpenBeneath(int error) {
  return error == ENOSYS || error == EINVAL || error == EPERM;
}

// names opened with one call that fails on any link, and on any step out of the root. -2 when
// the kernel refuses the call itself.
int OpenBeneath(int root_fd, const std::vector<std::string>& names, int flags, mode_t mode) {
  std::string relative;
  for (const std::string& name : names) relative += (relative.empty() ? "" : "/") + name;
  struct open_how how {};
  how.flags = static_cast<uint64_t>(flags);
  how.mode = (flags & O_CREAT) ? mode : 0;  // the kernel refuses a mode it would not use
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
  long fd = ::syscall(SYS_openat2, root_fd, relative.c_str(), &how, sizeof how);
  if (fd < 0 && RefusesOpenBeneath(errno)) return -2;
  return static_cast<int>(fd);
}

// names opened one at a time from the root, each folder without following a link.
int OpenByWalk(int root_fd, const std::vector<std::string>& names, int flags, mode_t mode) {
  int folder = root_fd;
  for (size_t i = 0; folder >= 0 && i + 1 < names.size(); ++i) {
    int next = ::openat(folder, names[i].c_str(), kFolderFlags | O_NOFOLLOW);
    if (folder != root_fd) ::close(folder);
    folder = next;
  }
  if (folder < 0) return -1;
  int fd = ::openat(folder, names.back().c_str(), flags | O_NOFOLLOW, mode);
  if (folder != root_fd) ::close(folder);
  return fd;
}

// The file or folder at path below root (never root itself), opened with flags; -1 when path is
// not below root, a step is a link or no folder, or the host refuses.
int OpenBelow(HostRoot& root, const fs::path& path, int flags, mode_t mode = 0) {
  std::optional<std::vector<std::string>> names = NamesBelow(root.path(), path);
  int root_fd = root.Descriptor();
  if (!names || root_fd < 0) return -1;
  if (root.opens_beneath()) {
    int fd = OpenBeneath(root_fd, *names, flags | O_NOFOLLOW, mode);
    if (fd != -2) return fd;
    root.WalkOneNameAtATime();
  }
  return OpenByWalk(root_fd, *names, flags, mode);
}

// Runs act(folder, leaf) on the folder holding path and path's last name; false when path is
// not below root or its folder cannot be opened.
template <typename Act>
bool InParentFolder(HostRoot& root, const fs::path& path, Act act) {
  std::optional<std::vector<std::string>> names = NamesBelow(root.path(), path);
  if (!names) return false;
  bool in_root = names->size() == 1;
  int folder = in_root ? root.Descriptor() : OpenBelow(root, path.parent_path(), kFolderFlags);
  if (folder < 0) return false;
  bool done = act(folder, names->back().c_str());
  if (!in_root) ::close(folder);
  return done;
}

std::optional<std::string> ReadAll(int fd) {
  std::string bytes;
  char buffer[65536];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return bytes;
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace

int HostRoot::Descriptor() {
  if (fd_ < 0) fd_ = ::open(path_.c_str(), kFolderFlags);
  return fd_;
}

void HostRoot::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

int OpenFolderBelow(HostRoot& root, const fs::path& folder) {
  if (folder != root.path()) return OpenBelow(root, folder, kFolderFlags);
  // A descriptor of its own, so that reading the folder leaves the kept one as it is.
  int root_fd = root.Descriptor();
  return root_fd < 0 ? -1 : ::openat(root_fd, ".", kFolderFlags);
}

// O_NONBLOCK: a special file the host put in place of a listed file must not hang the device.
std::optional<std::string> ReadFileBelow(HostRoot& root, const fs::path& path) {
  int fd = OpenBelow(root, path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info;
  std::optional<std::string> bytes;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) bytes = ReadAll(fd);
  ::close(fd);
  return bytes;
}

bool WriteFileBelow(HostRoot& root, const fs::path& path, std::string_view bytes) {
  int fd = OpenBelow(root, path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat info;
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && WriteAllToHostFile(fd, bytes);
  ok = ::close(fd) == 0 && ok;
  return ok;
}

bool RemoveFileBelow(HostRoot& root, const fs::path& path) {
  return InParentFolder(
      root, path, [](int folder, const char* leaf) { return ::unlinkat(folder, leaf, 0) == 0; });
}

bool MakeFolderBelow(HostRoot& root, const fs::path& path) {
  return InParentFolder(
      root, path, [](int folder, const char* leaf) { return ::mkdirat(folder, leaf, 0755) == 0; });
}

bool RemoveFolderBelow(HostRoot& root, const fs::path& path) {
  return InParentFolder(root, path, [](int folder, const char* leaf) {
    return ::unlinkat(folder, leaf, AT_REMOVEDIR) == 0;
  });
}

// O_NONBLOCK: a special file the host put in place of a listed file must not hang the device.
int OpenFileBelow(HostRoot& root, const fs::path& path, int flags, mode_t mode) {
  int fd = OpenBelow(root, path, flags | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace storage
