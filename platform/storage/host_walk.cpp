#include "storage/host_walk.h"

#include <fcntl.h>
#include <sys/stat.h>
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

// The folder holding path, opened without following a link below root; *leaf is the last
// name. -1 when path is not below root or a step is no folder.
int OpenParent(const fs::path& root, const fs::path& path, std::string* leaf) {
  std::optional<std::vector<std::string>> names = NamesBelow(root, path);
  if (!names) return -1;
  int fd = ::open(root.c_str(), kFolderFlags);
  for (size_t i = 0; fd >= 0 && i + 1 < names->size(); ++i) {
    int next = ::openat(fd, (*names)[i].c_str(), kFolderFlags | O_NOFOLLOW);
    ::close(fd);
    fd = next;
  }
  *leaf = names->back();
  return fd;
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

int OpenFolderBelow(const fs::path& root, const fs::path& folder) {
  if (folder == root) return ::open(root.c_str(), kFolderFlags);
  std::string leaf;
  int parent = OpenParent(root, folder, &leaf);
  if (parent < 0) return -1;
  int fd = ::openat(parent, leaf.c_str(), kFolderFlags | O_NOFOLLOW);
  ::close(parent);
  return fd;
}

std::optional<std::string> ReadFileBelow(const fs::path& root, const fs::path& path) {
  std::string leaf;
  int parent = OpenParent(root, path, &leaf);
  if (parent < 0) return std::nullopt;
  int fd = ::openat(parent, leaf.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  ::close(parent);
  if (fd < 0) return std::nullopt;
  struct stat info;
  std::optional<std::string> bytes;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) bytes = ReadAll(fd);
  ::close(fd);
  return bytes;
}

// O_NONBLOCK: a special file the host put in place of a listed file must not hang the device.
bool WriteFileBelow(const fs::path& root, const fs::path& path, std::string_view bytes) {
  std::string leaf;
  int parent = OpenParent(root, path, &leaf);
  if (parent < 0) return false;
  int fd = ::openat(parent, leaf.c_str(),
                    O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  ::close(parent);
  if (fd < 0) return false;
  struct stat info;
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && WriteAllToHostFile(fd, bytes);
  ok = ::close(fd) == 0 && ok;
  return ok;
}

bool RemoveFileBelow(const fs::path& root, const fs::path& path) {
  std::string leaf;
  int parent = OpenParent(root, path, &leaf);
  if (parent < 0) return false;
  bool done = ::unlinkat(parent, leaf.c_str(), 0) == 0;
  ::close(parent);
  return done;
}

bool MakeFolderBelow(const fs::path& root, const fs::path& path) {
  std::string leaf;
  int parent = OpenParent(root, path, &leaf);
  if (parent < 0) return false;
  bool done = ::mkdirat(parent, leaf.c_str(), 0755) == 0;
  ::close(parent);
  return done;
}

}  // namespace storage
