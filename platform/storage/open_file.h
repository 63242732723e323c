// An open file of the device: the object behind a handle that CreateFileW gives. It keeps the
// host file open, so that reads and writes go straight to the image, and has a file pointer of
// its own. The handle table's open files also decide sharing: a file opens again only as the
// share modes of every handle on it allow, and none is deleted while a handle holds it.
#pragma once
#include <cstdint>
#include <string>

#include "kernel/handles.h"
#include <windows.h>

namespace storage {

struct OpenFile : kernel::Object {
  static constexpr kernel::ObjectType kType = kernel::ObjectType::File;
  // Takes over the host descriptor fd of the file at host.
  OpenFile(int fd, std::string host, DWORD access, DWORD share);
  ~OpenFile() override;

  bool can_read() const { return (access & GENERIC_READ) != 0; }
  bool can_write() const { return (access & GENERIC_WRITE) != 0; }

  // Reads up to n bytes at the file pointer into buffer and moves the pointer past them; at or
  // beyond the end nothing is read. ERROR_SUCCESS or the platform's code for the host's failure.
  DWORD Read(void* buffer, DWORD n, DWORD* done);
  // Writes n bytes at the file pointer (a pointer beyond the end first fills the gap with
  // zeros) and moves the pointer past what was written.
  DWORD Write(const void* buffer, DWORD n, DWORD* done);
  // The file's size in bytes; false when the host cannot say.
  bool Size(uint64_t* size) const;
  // Sends what was written to the host's disk.
  bool Flush();

  const int fd;
  const std::string host;  // the host path: the same file opened twice has the same one
  const DWORD access;      // GENERIC_READ and GENERIC_WRITE
  const DWORD share;       // FILE_SHARE_READ and FILE_SHARE_WRITE
  uint64_t position = 0;
};

// Whether the file at host may be opened with access and share while the handles open on it
// stay: each side's share mode must allow the other's access. A handle without read or write
// access takes no part in sharing.
bool SharingAllows(const kernel::HandleTable& handles, const std::string& host, DWORD access,
                   DWORD share);
// Whether a handle with read or write access holds the file at host open.
bool IsOpen(const kernel::HandleTable& handles, const std::string& host);

}  // namespace storage
