#include "pocketpc/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace pocketpc {

namespace {

std::string ErrorText(int error) {
  return std::generic_category().message(error);
}

// Reads to the end; false with errno set on a read error (EISDIR for a folder).
bool ReadAll(int fd, std::string& text) {
  char chunk[65536];
  for (;;) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n == 0) return true;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    text.append(chunk, static_cast<size_t>(n));
  }
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Why what lies at `path` must not be written over: nullopt when nothing is there or a regular
// file is. The link itself is looked at, not what it names.
std::optional<std::string> NotReplaceable(const std::filesystem::path& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0)
    return errno == ENOENT ? std::nullopt : std::optional(ErrorText(errno));
  if (S_ISREG(info.st_mode)) return std::nullopt;
  return "not a regular file";
}

// A new part file, made by this call: a stale regular one goes first; anything else there (a
// link, a pipe, a device node) is left alone and fails the call.
std::optional<std::string> CreatePart(const std::filesystem::path& part, int& fd) {
  if (std::optional<std::string> why = NotReplaceable(part))
    return part.filename().string() + ": " + *why;
  if (unlink(part.c_str()) != 0 && errno != ENOENT) return ErrorText(errno);
  fd = open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return ErrorText(errno);
  return std::nullopt;
}

// Fills the part file and renames it over `file`; the part file is gone after a failure.
std::optional<std::string> FillAndRename(int fd, const std::filesystem::path& part,
                                         const std::filesystem::path& file,
                                         std::string_view bytes) {
  std::optional<std::string> why;
  if (!WriteAll(fd, bytes)) why = ErrorText(errno);
  if (close(fd) != 0 && !why) why = ErrorText(errno);
  if (!why) why = NotReplaceable(file);  // it may have changed while the bytes were written
  if (!why && rename(part.c_str(), file.c_str()) != 0) why = ErrorText(errno);
  if (why) unlink(part.c_str());
  return why;
}

}  // namespace

std::optional<std::string> ReadHostFile(const std::filesystem::path& file, std::string& why) {
  int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    why = ErrorText(errno);
    return std::nullopt;
  }
  std::string text;
  bool read = ReadAll(fd, text);
  if (!read) why = ErrorText(errno);
  close(fd);
  if (!read) return std::nullopt;
  return text;
}

std::optional<std::string> WriteHostFile(const std::filesystem::path& file,
                                         std::string_view bytes) {
  if (std::optional<std::string> why = NotReplaceable(file)) return why;
  std::filesystem::path part = file;
  part += ".part";
  int fd = -1;
  if (std::optional<std::string> why = CreatePart(part, fd)) return why;
  return FillAndRename(fd, part, file, bytes);
}

}  // namespace pocketpc
