// A file's contents through the API: CreateFileW opens or makes a file of the device and gives a
// handle (CloseHandle closes it, and a process's files close when it ends); ReadFile, WriteFile,
// SetFilePointer, GetFileSize and FlushFileBuffers act on it. Writes reach the image at once,
// and the rest of storage sees the file's new size at its next lookup.
#include <cstdint>
#include <limits>
#include <memory>

#include "device/device.h"
#include "kernel/api_guard.h"
#include "storage/api_common.h"
#include "storage/open_file.h"

namespace {

using kernel::Guarded;
using kernel::Refuse;
using storage::Files;
using storage::Handles;
using storage::Lookup;
using storage::OpenFile;

constexpr DWORD kAccess = GENERIC_READ | GENERIC_WRITE;

void SetLastErrorOnSuccess(DWORD code) {
  device::Device::Current().kernel().set_last_error(code);
}

// The file a handle names; a stale or made-up handle fails the call.
OpenFile& RequireFile(HANDLE file) {
  return kernel::Require(Handles().Get<OpenFile>(kernel::ToValue(file)), ERROR_INVALID_HANDLE);
}

// What ReadFile and WriteFile check first: the handle, then (the count of bytes moved cleared)
// a buffer for a transfer of any size; the device does no overlapped transfers.
OpenFile& BeginTransfer(HANDLE file, const void* buffer, DWORD bytes, LPDWORD moved,
                        LPOVERLAPPED overlapped) {
  OpenFile& open = RequireFile(file);
  if (moved) *moved = 0;
  if (overlapped || (!buffer && bytes)) Refuse(ERROR_INVALID_PARAMETER);
  return open;
}

bool MakesNew(DWORD disposition) {
  return disposition == CREATE_NEW || disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
}

storage::FileSystem::OpenMode ModeFor(DWORD access) {
  storage::FileSystem::OpenMode mode;
  mode.read = (access & GENERIC_READ) != 0;
  mode.write = (access & GENERIC_WRITE) != 0;
  return mode;
}

// The host descriptor for an existing file, after the checks its disposition and access call
// for; sets the last error that success leaves.
int OpenExisting(const Lookup& lookup, DWORD access, DWORD share, DWORD disposition) {
  if (disposition == CREATE_NEW) Refuse(ERROR_FILE_EXISTS);
  if (lookup.directory) Refuse(ERROR_ACCESS_DENIED);
  bool truncate = disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
  if ((truncate || (access & GENERIC_WRITE)) && lookup.entry.read_only) Refuse(ERROR_ACCESS_DENIED);
  if (!storage::SharingAllows(Handles(), lookup.host, access, share))
    Refuse(ERROR_SHARING_VIOLATION);
  storage::FileSystem::OpenMode mode = ModeFor(access);
  mode.truncate = truncate;
  int fd = Files().Open(lookup, mode);
  if (fd < 0) Refuse(ERROR_ACCESS_DENIED);
  // A disposition that would have made the file says that it was there already.
  SetLastErrorOnSuccess(MakesNew(disposition) ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return fd;
}

// The host descriptor of a file made where the lookup found none.
int MakeNew(const Lookup& lookup, LPCWSTR fileName, DWORD access, DWORD disposition,
            DWORD attributes) {
  if (!MakesNew(disposition) || lookup.status != Lookup::Status::MissingLeaf)
    Refuse(storage::MissingNameError(lookup, fileName));
  if (!lookup.creatable) {
    DWORD error = storage::MissingNameError(lookup, fileName);
    // A valid name the host has taken (by a link or a special file) cannot be made either.
    Refuse(error == ERROR_INVALID_NAME ? error : ERROR_ACCESS_DENIED);
  }
  storage::FileSystem::OpenMode mode = ModeFor(access);
  mode.read_only = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  int fd = Files().Open(lookup, mode);
  if (fd < 0) Refuse(ERROR_ACCESS_DENIED);
  SetLastErrorOnSuccess(ERROR_SUCCESS);
  return fd;
}

}  // namespace

HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE) {
  return Guarded<HANDLE>(INVALID_HANDLE_VALUE, [&] {
    if (!fileName || creationDisposition < CREATE_NEW || creationDisposition > TRUNCATE_EXISTING)
      Refuse(ERROR_INVALID_PARAMETER);
    DWORD access = desiredAccess & kAccess;
    Lookup lookup = Files().Resolve(fileName);
    int fd = lookup.status == Lookup::Status::Found
                 ? OpenExisting(lookup, access, shareMode, creationDisposition)
                 : MakeNew(lookup, fileName, access, creationDisposition, flagsAndAttributes);
    auto file = std::make_unique<OpenFile>(fd, lookup.host, access, shareMode);
    // The file is the calling process's: one it never closed closes when it ends.
    file->owner = device::Device::Current().kernel().CurrentPid();
    return kernel::FromValue<HANDLE>(Handles().Add(std::move(file)));
  });
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead,
              LPOVERLAPPED overlapped) {
  return Guarded<BOOL>(FALSE, [&] {
    OpenFile& open = BeginTransfer(file, buffer, bytesToRead, bytesRead, overlapped);
    if (!open.can_read()) Refuse(ERROR_ACCESS_DENIED);
    DWORD done = 0;
    DWORD error = open.Read(buffer, bytesToRead, &done);
    if (bytesRead) *bytesRead = done;
    if (error != ERROR_SUCCESS) Refuse(error);
    return TRUE;
  });
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
               LPOVERLAPPED overlapped) {
  return Guarded<BOOL>(FALSE, [&] {
    OpenFile& open = BeginTransfer(file, buffer, bytesToWrite, bytesWritten, overlapped);
    if (!open.can_write()) Refuse(ERROR_ACCESS_DENIED);
    if (bytesToWrite == 0) return TRUE;
    DWORD done = 0;
    DWORD error = open.Write(buffer, bytesToWrite, &done);
    if (bytesWritten) *bytesWritten = done;
    Files().FileWritten(open.host);
    if (error != ERROR_SUCCESS) Refuse(error);
    return TRUE;
  });
}

DWORD SetFilePointer(HANDLE file, LONG distanceToMove, PLONG distanceToMoveHigh, DWORD moveMethod) {
  return Guarded<DWORD>(INVALID_SET_FILE_POINTER, [&] {
    OpenFile& open = RequireFile(file);
    int64_t distance = distanceToMove;
    if (distanceToMoveHigh)
      distance = static_cast<int64_t>((static_cast<uint64_t>(*distanceToMoveHigh) << 32) |
                                      static_cast<DWORD>(distanceToMove));
    if (moveMethod > FILE_END) Refuse(ERROR_INVALID_PARAMETER);
    uint64_t from = 0;
    if (moveMethod == FILE_CURRENT) from = open.position;
    if (moveMethod == FILE_END && !open.Size(&from)) Refuse(ERROR_ACCESS_DENIED);
    int64_t target = 0;
    if (__builtin_add_overflow(static_cast<int64_t>(from), distance, &target))
      Refuse(ERROR_INVALID_PARAMETER);
    if (target < 0) Refuse(ERROR_NEGATIVE_SEEK);
    // Without the high part, the new pointer must fit the low one.
    if (!distanceToMoveHigh && target > std::numeric_limits<DWORD>::max())
      Refuse(ERROR_INVALID_PARAMETER);
    open.position = static_cast<uint64_t>(target);
    DWORD low = static_cast<DWORD>(open.position & 0xFFFFFFFF);
    if (distanceToMoveHigh) *distanceToMoveHigh = static_cast<LONG>(open.position >> 32);
    // A pointer whose low part looks like the failure value says so by a clear last error.
    if (low == INVALID_SET_FILE_POINTER) SetLastErrorOnSuccess(ERROR_SUCCESS);
    return low;
  });
}

DWORD GetFileSize(HANDLE file, LPDWORD fileSizeHigh) {
  return Guarded<DWORD>(INVALID_FILE_SIZE, [&] {
    OpenFile& open = RequireFile(file);
    uint64_t size = 0;
    if (!open.Size(&size)) Refuse(ERROR_ACCESS_DENIED);
    DWORD low = static_cast<DWORD>(size & 0xFFFFFFFF);
    if (fileSizeHigh) *fileSizeHigh = static_cast<DWORD>(size >> 32);
    if (low == INVALID_FILE_SIZE) SetLastErrorOnSuccess(ERROR_SUCCESS);
    return low;
  });
}

BOOL FlushFileBuffers(HANDLE file) {
  return Guarded<BOOL>(FALSE, [&] {
    OpenFile& open = RequireFile(file);
    if (!open.can_write()) Refuse(ERROR_ACCESS_DENIED);
    if (!open.Flush()) Refuse(ERROR_ACCESS_DENIED);
    return TRUE;
  });
}
