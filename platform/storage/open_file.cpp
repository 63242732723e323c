#include "storage/open_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace storage {

namespace {

DWORD ErrorOf(int host_error) {
  return host_error == ENOSPC || host_error == EFBIG ? ERROR_DISK_FULL : ERROR_ACCESS_DENIED;
}

// Whether a handle's share mode lets another have access.
bool Lets(DWORD share, DWORD access) {
  return (!(access & GENERIC_READ) || (share & FILE_SHARE_READ)) &&
         (!(access & GENERIC_WRITE) || (share & FILE_SHARE_WRITE));
}

}  // namespace

OpenFile::OpenFile(int fd, std::string host, DWORD access, DWORD share)
    : Object(kType), fd(fd), host(std::move(host)), access(access), share(share) {}

OpenFile::~OpenFile() {
  ::close(fd);
}

DWORD OpenFile::Read(void* buffer, DWORD n, DWORD* done) {
  *done = 0;
  auto* bytes = static_cast<char*>(buffer);
  while (*done < n) {
    ssize_t got = ::pread(fd, bytes + *done, n - *done, static_cast<off_t>(position));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return ErrorOf(errno);
    if (got == 0) break;
    *done += static_cast<DWORD>(got);
    position += static_cast<uint64_t>(got);
  }
  return ERROR_SUCCESS;
}

DWORD OpenFile::Write(const void* buffer, DWORD n, DWORD* done) {
  *done = 0;
  const auto* bytes = static_cast<const char*>(buffer);
  while (*done < n) {
    ssize_t put = ::pwrite(fd, bytes + *done, n - *done, static_cast<off_t>(position));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return ErrorOf(put < 0 ? errno : ENOSPC);
    *done += static_cast<DWORD>(put);
    position += static_cast<uint64_t>(put);
  }
  return ERROR_SUCCESS;
}

bool OpenFile::Size(uint64_t* size) const {
  struct stat info;
  if (::fstat(fd, &info) != 0) return false;
  *size = static_cast<uint64_t>(info.st_size);
  return true;
}

bool OpenFile::Flush() {
  return ::fdatasync(fd) == 0;
}

bool SharingAllows(const kernel::HandleTable& handles, const std::string& host, DWORD access,
                   DWORD share) {
  if (access == 0) return true;
  for (const kernel::Object* object : handles.All(kernel::ObjectType::File)) {
    const auto* open = static_cast<const OpenFile*>(object);
    if (open->host == host && open->access != 0 &&
        (!Lets(open->share, access) || !Lets(share, open->access)))
      return false;
  }
  return true;
}

bool IsOpen(const kernel::HandleTable& handles, const std::string& host) {
  for (const kernel::Object* object : handles.All(kernel::ObjectType::File)) {
    const auto* open = static_cast<const OpenFile*>(object);
    if (open->host == host && open->access != 0) return true;
  }
  return false;
}

}  // namespace storage
