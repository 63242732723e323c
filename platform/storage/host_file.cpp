#include "storage/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace storage {

namespace {

// Writes bytes, or as many as land before the fault point kills the writer.
bool WriteAll(int fd, std::string_view bytes, FaultPoint* fault) {
  if (!fault) return WriteAllToHostFile(fd, bytes);
  size_t landing = fault->Landing(bytes.size());
  return WriteAllToHostFile(fd, bytes.substr(0, landing)) && landing == bytes.size();
}

bool Survives(FaultPoint* fault) {
  return !fault || fault->Survives();
}

bool Dead(const FaultPoint* fault) {
  return fault && fault->dead();
}

// Makes a rename inside the folder durable.
void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteAllToHostFile(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool FaultPoint::Survives() {
  steps_.push_back(Step{});
  if (steps_.size() - 1 == kill_at_) dead_ = true;
  return !dead_;
}

size_t FaultPoint::Landing(size_t n) {
  steps_.push_back(Step{true, n});
  if (steps_.size() - 1 == kill_at_) {
    dead_ = true;
    return n == 0 ? 0 : std::min(landing_, n - 1);
  }
  return dead_ ? 0 : n;
}

bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                           FaultPoint* fault) {
  std::filesystem::path temp = path;
  temp += ".tmp";
  if (!Survives(fault)) return false;
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes, fault) && Survives(fault) && ::fdatasync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok && Survives(fault) && ::rename(temp.c_str(), path.c_str()) == 0) {
    if (Survives(fault)) SyncFolder(path.parent_path());
    return !Dead(fault);
  }
  // A killed writer leaves its temporary file behind, as a crash would.
  if (!Dead(fault)) ::unlink(temp.c_str());
  return false;
}

AppendableFile::~AppendableFile() {
  Close();
}

void AppendableFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_.clear();
}

bool AppendableFile::OpenFor(const std::filesystem::path& path) {
  if (fd_ >= 0 && path_ == path) return true;
  Close();
  fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
  if (fd_ < 0) return false;
  path_ = path;
  return true;
}

bool AppendableFile::Append(const std::filesystem::path& path, std::string_view bytes,
                            uintmax_t expected_size, FaultPoint* fault) {
  if (Dead(fault)) return false;
  if (!OpenFor(path)) return false;
  struct stat info;
  // A file removed or renamed over since it was opened has no link left: the path names
  // another file now, which is opened and checked in its turn.
  bool known = ::fstat(fd_, &info) == 0;
  if (known && info.st_nlink == 0) {
    Close();
    known = OpenFor(path) && ::fstat(fd_, &info) == 0;
  }
  bool ok = known && S_ISREG(info.st_mode) && static_cast<uintmax_t>(info.st_size) == expected_size;
  if (ok) {
    // No flush to the disk: once written, the change outlives the runner's process, which is
    // what the device promises; a flush per registry change made a saved list of a hundred
    // items take seconds. The periodic whole-file rewrite is flushed.
    ok = WriteAll(fd_, bytes, fault);
    // A killed writer leaves the part it wrote, as a crash would.
    if (!ok && !Dead(fault)) (void)::ftruncate(fd_, static_cast<off_t>(expected_size));
  }
  if (!ok) Close();
  return ok;
}

NewFileResult CreateNewHostFile(const std::filesystem::path& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return errno == EEXIST ? NewFileResult::NameTaken : NewFileResult::Failed;
  bool ok = WriteAllToHostFile(fd, bytes) && ::fdatasync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    ::unlink(path.c_str());
    return NewFileResult::Failed;
  }
  SyncFolder(path.parent_path());
  return NewFileResult::Created;
}

bool WriteHostFile(const std::filesystem::path& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAllToHostFile(fd, bytes);
  ok = ::close(fd) == 0 && ok;
  return ok;
}

bool ReadHostFileInPieces(const std::filesystem::path& path,
                          const std::function<void(std::string_view)>& piece) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  std::vector<char> buffer(1 << 20);
  while (true) {
    ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    piece(std::string_view(buffer.data(), static_cast<size_t>(n)));
  }
  ::close(fd);
  return true;
}

std::optional<std::string> ReadHostFile(const std::filesystem::path& path) {
  std::string bytes;
  if (!ReadHostFileInPieces(path, [&](std::string_view piece) { bytes.append(piece); }))
    return std::nullopt;
  return bytes;
}

}  // namespace storage
