// Reading host files: only regular files are read, never through a symbolic link, and nothing
// at a path (a FIFO with no writer, say) can make the reader wait.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "storage/host_file.h"

namespace storage {

namespace {

std::optional<std::string> KindOfNonRegular(mode_t mode) {
  if (S_ISREG(mode)) return std::nullopt;
  if (S_ISLNK(mode)) return "is a symbolic link";
  if (S_ISDIR(mode)) return "is a folder";
  if (S_ISFIFO(mode)) return "is a FIFO";
  if (S_ISSOCK(mode)) return "is a socket";
  return "is a device file";
}

HostRead Unreadable(std::string reason) {
  return HostRead{HostRead::Outcome::Unreadable, std::move(reason)};
}

// Feeds the open regular file to piece; false on a read error.
bool ReadAllPieces(int fd, const std::function<void(std::string_view)>& piece) {
  std::vector<char> buffer(1 << 20);
  while (true) {
    ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    piece(std::string_view(buffer.data(), static_cast<size_t>(n)));
  }
}

// Opens a regular file for reading; -1 with *result saying why when there is none to read.
int OpenRegularFile(const std::filesystem::path& path, HostRead* result) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) {
    *result = errno == ENOENT
                  ? HostRead{HostRead::Outcome::Missing, {}}
                  : Unreadable(std::string("cannot be looked at: ") + std::strerror(errno));
    return -1;
  }
  if (std::optional<std::string> kind = KindOfNonRegular(info.st_mode)) {
    *result = Unreadable(*kind);
    return -1;
  }
  // Not blocking: whatever took the name since the look above is never waited for.
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *result = Unreadable(std::string("cannot be opened: ") + std::strerror(errno));
    return -1;
  }
  std::optional<std::string> kind =
      ::fstat(fd, &info) == 0 ? KindOfNonRegular(info.st_mode) : "cannot be looked at";
  if (kind) {
    ::close(fd);
    *result = Unreadable(*kind);
    return -1;
  }
  return fd;
}

}  // namespace

std::optional<std::string> NotARegularFile(const std::filesystem::path& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return std::string("cannot be looked at: ") + std::strerror(errno);
  }
  return KindOfNonRegular(info.st_mode);
}

std::optional<std::string> NotAReadableFile(const std::filesystem::path& path) {
  HostRead result;
  int fd = OpenRegularFile(path, &result);
  if (fd >= 0) ::close(fd);
  if (result.outcome == HostRead::Outcome::Unreadable) return result.reason;
  return std::nullopt;
}

HostRead ReadRegularFileInPieces(const std::filesystem::path& path,
                                 const std::function<void(std::string_view)>& piece) {
  HostRead result;
  int fd = OpenRegularFile(path, &result);
  if (fd < 0) return result;
  bool read = ReadAllPieces(fd, piece);
  int error = errno;
  ::close(fd);
  if (!read) return Unreadable(std::string("cannot be read: ") + std::strerror(error));
  return result;
}

bool ReadHostFileInPieces(const std::filesystem::path& path,
                          const std::function<void(std::string_view)>& piece) {
  return ReadRegularFileInPieces(path, piece).outcome == HostRead::Outcome::Read;
}

std::optional<std::string> ReadHostFile(const std::filesystem::path& path) {
  std::string bytes;
  if (!ReadHostFileInPieces(path, [&](std::string_view piece) { bytes.append(piece); }))
    return std::nullopt;
  return bytes;
}

}  // namespace storage
