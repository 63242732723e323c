// The file functions of winbase.h: attributes, searches, deleting files, making and removing
// folders, the folder for temporary files.
#include <algorithm>
#include <cstring>

#include "device/device.h"
#include "kernel/api_guard.h"
#include "kernel/kernel.h"
#include "storage/api_common.h"
#include "storage/device_path.h"
#include "storage/filesystem.h"
#include "storage/open_file.h"
#include "storage/wildcard.h"

namespace {

using kernel::Guarded;
using kernel::Refuse;
using storage::Files;
using storage::Handles;
using storage::Lookup;
using storage::MissingError;

// The object behind a search handle: the matching entries, taken when the search starts.
struct FindSearch : kernel::Object {
  static constexpr kernel::ObjectType kType = kernel::ObjectType::FindSearch;
  FindSearch() : Object(kType) {}
  // A copy of the matching entries taken when the search starts, so later changes to the folder
  // are not seen; next is the index FindNextFileW fills from, and FindFirstFileW fills entry 0
  // itself and sets it to 1.
  std::vector<storage::Entry> matches;
  size_t next = 0;
};

void Fill(const storage::Entry& entry, LPWIN32_FIND_DATAW data) {
  // Zeroed first so the fields not set below, and the unit after the name, are zero; the name is
  // cut to MAX_PATH - 1 units to keep that ending zero. A size of 0x100000005 gives a high part of
  // 1 and a low part of 5.
  memset(data, 0, sizeof *data);
  data->dwFileAttributes = storage::AttributesOf(entry);
  data->ftCreationTime = data->ftLastAccessTime = data->ftLastWriteTime = entry.write_time;
  data->nFileSizeHigh = static_cast<DWORD>(entry.size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(entry.size & 0xFFFFFFFF);
  size_t n = std::min<size_t>(entry.name.size(), MAX_PATH - 1);
  std::copy(entry.name.begin(), entry.name.begin() + static_cast<ptrdiff_t>(n), data->cFileName);
}

// The search a handle names; a stale or made-up handle fails the call.
FindSearch& RequireSearch(HANDLE findFile) {
  return kernel::Require(Handles().Get<FindSearch>(kernel::ToValue(findFile)),
                         ERROR_INVALID_HANDLE);
}

}  // namespace

DWORD GetFileAttributesW(LPCWSTR fileName) {
  return Guarded<DWORD>(INVALID_FILE_ATTRIBUTES, [&]() -> kernel::Result<DWORD> {
    if (!fileName) Refuse(ERROR_INVALID_PARAMETER);
    Lookup lookup = Files().Resolve(fileName);
    // MissingNameError makes a last component no file can have report ERROR_INVALID_NAME rather
    // than ERROR_FILE_NOT_FOUND.
    if (lookup.status != Lookup::Status::Found)
      return kernel::Failed(storage::MissingNameError(lookup, fileName));
    return storage::AttributesOf(lookup.entry);
  });
}

HANDLE FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW findData) {
  return Guarded<HANDLE>(INVALID_HANDLE_VALUE, [&] {
    if (!fileName || !findData) Refuse(ERROR_INVALID_PARAMETER);
    std::u16string_view path(fileName), folder, pattern;
    // The whole path is checked here because only its folder part is resolved below.
    if (path.size() >= MAX_PATH) Refuse(ERROR_FILENAME_EXCED_RANGE);
    // "\Windows\*.lnk" leaves the folder "\Windows\" (its separator kept, which Resolve drops as
    // an empty component) and the pattern "*.lnk"; a path ending in a separator gives an empty
    // pattern, which skips the pattern check.
    storage::SplitLastComponent(path, &folder, &pattern);
    Lookup lookup = Files().Resolve(folder);
    if (lookup.status == Lookup::Status::Refused) Refuse(lookup.error);
    if (lookup.status != Lookup::Status::Found || !lookup.directory) Refuse(ERROR_PATH_NOT_FOUND);
    if (!pattern.empty() && !storage::IsValidPattern(pattern)) Refuse(ERROR_INVALID_NAME);
    const std::vector<storage::Entry>* entries = Files().List(lookup.host);
    if (!entries) Refuse(ERROR_PATH_NOT_FOUND);
    auto search = std::make_unique<FindSearch>();
    for (const storage::Entry& entry : *entries)
      if (storage::MatchesPattern(pattern, entry.name)) search->matches.push_back(entry);
    // No match fails the call before any handle is added.
    if (search->matches.empty()) Refuse(ERROR_FILE_NOT_FOUND);
    Fill(search->matches[0], findData);
    search->next = 1;
    // The search is the calling process's: one it never closed goes when it ends.
    search->owner = device::Device::Current().kernel().CurrentPid();
    return kernel::FromValue<HANDLE>(Handles().Add(std::move(search)));
  });
}

BOOL FindNextFileW(HANDLE findFile, LPWIN32_FIND_DATAW findData) {
  return Guarded<BOOL>(FALSE, [&]() -> kernel::Result<BOOL> {
    // The handle is checked before the data pointer, so a bad handle reports ERROR_INVALID_HANDLE
    // even when findData is null.
    FindSearch& search = RequireSearch(findFile);
    if (!findData) Refuse(ERROR_INVALID_PARAMETER);
    if (search.next >= search.matches.size()) return kernel::Failed(ERROR_NO_MORE_FILES);
    Fill(search.matches[search.next++], findData);
    return TRUE;
  });
}

BOOL FindClose(HANDLE findFile) {
  return Guarded<BOOL>(FALSE, [&] {
    // Checked first so that a handle of another kind, such as an open file, is not removed.
    RequireSearch(findFile);
    Handles().Remove(kernel::ToValue(findFile));
    return TRUE;
  });
}

BOOL DeleteFileW(LPCWSTR fileName) {
  return Guarded<BOOL>(FALSE, [&] {
    if (!fileName) Refuse(ERROR_INVALID_PARAMETER);
    Lookup lookup = Files().Resolve(fileName);
    if (lookup.status != Lookup::Status::Found) Refuse(MissingError(lookup));
    // Folders and read-only files are refused before any open handle is looked for, so they report
    // ERROR_ACCESS_DENIED rather than ERROR_SHARING_VIOLATION.
    if (lookup.directory || lookup.entry.read_only) Refuse(ERROR_ACCESS_DENIED);
    if (storage::IsOpen(Handles(), lookup.host)) Refuse(ERROR_SHARING_VIOLATION);
    if (!Files().RemoveFile(lookup)) Refuse(ERROR_ACCESS_DENIED);
    return TRUE;
  });
}

BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES) {
  return Guarded<BOOL>(FALSE, [&] {
    if (!pathName) Refuse(ERROR_INVALID_PARAMETER);
    Lookup lookup = Files().Resolve(pathName);
    if (lookup.status == Lookup::Status::Found) Refuse(ERROR_ALREADY_EXISTS);
    if (lookup.status != Lookup::Status::MissingLeaf) Refuse(MissingError(lookup));
    // The lookup calls a name not creatable when it is no valid file name or when the host already
    // has something there, such as a link; the two are told apart here by their errors.
    if (!lookup.creatable) {
      std::vector<std::u16string_view> parts = storage::ParseDevicePath(pathName).parts;
      Refuse(storage::IsValidFileName(parts.back()) ? ERROR_ACCESS_DENIED : ERROR_INVALID_NAME);
    }
    if (!Files().MakeFolder(lookup)) Refuse(ERROR_ACCESS_DENIED);
    return TRUE;
  });
}

BOOL RemoveDirectoryW(LPCWSTR pathName) {
  return Guarded<BOOL>(FALSE, [&] {
    if (!pathName) Refuse(ERROR_INVALID_PARAMETER);
    Lookup lookup = Files().Resolve(pathName);
    if (lookup.status != Lookup::Status::Found) Refuse(storage::MissingNameError(lookup, pathName));
    if (!lookup.directory) Refuse(ERROR_DIRECTORY);
    // The root is the only found lookup with an empty entry name; it is never listed and is
    // refused below.
    bool root = lookup.entry.name.empty();
    const std::vector<storage::Entry>* entries = root ? nullptr : Files().List(lookup.host);
    // A folder whose listing cannot be read goes on to RemoveFolder, which then decides.
    if (entries && !entries->empty()) Refuse(ERROR_DIR_NOT_EMPTY);
    // The root, and a folder whose host copy holds what the device cannot see, stay.
    if (root || !Files().RemoveFolder(lookup)) Refuse(ERROR_ACCESS_DENIED);
    return TRUE;
  });
}

DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer) {
  return Guarded<DWORD>(0, [&]() -> DWORD {
    static constexpr std::u16string_view kTempPath = u"\\Temp\\";
    DWORD length = static_cast<DWORD>(kTempPath.size());
    // "\Temp\" is 6 units: a buffer of 6 or fewer gets back 7, the size it needs with the NUL, and
    // success returns 6, not counting it.
    if (bufferLength <= length) return length + 1;
    if (!buffer) Refuse(ERROR_INVALID_PARAMETER);
    std::copy(kTempPath.begin(), kTempPath.end(), buffer);
    buffer[length] = 0;
    return length;
  });
}
