#include "storage/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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

// Puts "<what>: <the last error>" in *why, when the caller asked why.
void SayWhy(std::string* why, const std::string& what) {
  if (why) *why = what + ": " + std::strerror(errno);
}

// Makes way for the temporary file of a replacement: one left by a crash is removed when it is
// a regular file; anything else by its name is refused, as is a file that is no regular file.
bool ClearWayFor(const std::filesystem::path& path, const std::filesystem::path& temp,
                 std::string* why) {
  for (const std::filesystem::path& each : {temp, path}) {
    if (std::optional<std::string> kind = NotARegularFile(each)) {
      if (why) *why = each.string() + " " + *kind;
      return false;
    }
  }
  if (::unlink(temp.c_str()) == 0 || errno == ENOENT) return true;
  SayWhy(why, "cannot remove the stale " + temp.string());
  return false;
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
                           FaultPoint* fault, std::string* why) {
  std::filesystem::path temp = path;
  temp += ".tmp";
  if (!Survives(fault)) return false;
  if (!ClearWayFor(path, temp, why)) return false;
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    SayWhy(why, "cannot create " + temp.string());
    return false;
  }
  bool ok = WriteAll(fd, bytes, fault) && Survives(fault) && ::fdatasync(fd) == 0;
  if (!ok) SayWhy(why, "cannot write " + temp.string());
  ok = ::close(fd) == 0 && ok;
  if (ok && Survives(fault)) {
    if (::rename(temp.c_str(), path.c_str()) == 0) {
      if (Survives(fault)) SyncFolder(path.parent_path());
      return !Dead(fault);
    }
    SayWhy(why, "cannot rename " + temp.string() + " to " + path.filename().string());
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

bool AppendableFile::Holds(const std::filesystem::path& path, uintmax_t expected_size,
                           std::string* why) {
  if (!OpenFor(path)) {
    SayWhy(why, "cannot open " + path.string() + " to append to it");
    return false;
  }
  struct stat info;
  // A file removed or renamed over since it was opened has no link left: the path names
  // another file now, which is opened and checked in its turn.
  bool known = ::fstat(fd_, &info) == 0;
  if (known && info.st_nlink == 0) {
    Close();
    known = OpenFor(path) && ::fstat(fd_, &info) == 0;
  }
  if (!known) {
    SayWhy(why, "cannot look at " + path.string());
  } else if (!S_ISREG(info.st_mode) || static_cast<uintmax_t>(info.st_size) != expected_size) {
    if (why) *why = path.string() + " was changed by something else than the device";
    known = false;
  }
  if (!known) Close();
  return known;
}

bool AppendableFile::Append(const std::filesystem::path& path, std::string_view bytes,
                            uintmax_t expected_size, FaultPoint* fault, std::string* why) {
  if (Dead(fault)) return false;
  if (!Holds(path, expected_size, why)) return false;
  // No flush to the disk: once written, the change outlives the runner's process, which is
  // what the device promises; a flush per registry change made a saved list of a hundred
  // items take seconds. Sync flushes when asked, and the periodic whole-file rewrite is flushed.
  bool ok = WriteAll(fd_, bytes, fault);
  if (!ok && !Dead(fault)) {
    SayWhy(why, "cannot write " + path.string());
    // A killed writer leaves the part it wrote, as a crash would; anyone else cuts it off.
    (void)::ftruncate(fd_, static_cast<off_t>(expected_size));
  }
  if (!ok) Close();
  return ok;
}

bool AppendableFile::Sync(FaultPoint* fault, std::string* why) {
  if (fd_ < 0) return true;  // nothing appended since the file was last written whole
  if (!Survives(fault)) return false;
  if (::fdatasync(fd_) == 0) return true;
  SayWhy(why, "cannot flush " + path_.string());
  return false;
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

}  // namespace storage
