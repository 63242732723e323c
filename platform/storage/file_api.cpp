// The file functions of winbase.h: attributes, searches, deleting files, making folders.
#include <algorithm>
#include <cstring>
#include <new>

#include "device/device.h"
#include "kernel/kernel.h"
#include "storage/device_path.h"
#include "storage/filesystem.h"
#include "storage/wildcard.h"

namespace {

using storage::Lookup;

// The object behind a search handle: the matching entries, taken when the search starts.
struct FindSearch : kernel::Object {
  static constexpr kernel::ObjectType kType = kernel::ObjectType::FindSearch;
  FindSearch() : Object(kType) {}
  std::vector<storage::Entry> matches;
  size_t next = 0;
};

device::Device& Dev() {
  return device::Device::Current();
}
storage::FileSystem& Files() {
  return Dev().files();
}

void Fail(DWORD error) {
  Dev().kernel().set_last_error(error);
}

DWORD MissingError(const Lookup& lookup) {
  return lookup.status == Lookup::Status::MissingLeaf ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

void Fill(const storage::Entry& entry, LPWIN32_FIND_DATAW data) {
  memset(data, 0, sizeof *data);
  data->dwFileAttributes = storage::AttributesOf(entry);
  data->ftCreationTime = data->ftLastAccessTime = data->ftLastWriteTime = entry.write_time;
  data->nFileSizeHigh = static_cast<DWORD>(entry.size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(entry.size & 0xFFFFFFFF);
  size_t n = std::min<size_t>(entry.name.size(), MAX_PATH - 1);
  std::copy(entry.name.begin(), entry.name.begin() + static_cast<ptrdiff_t>(n), data->cFileName);
}

// Runs an API body; nothing thrown inside the device crosses the API boundary.
template <class R, class F>
R Guarded(R failure, F body) {
  try {
    return body();
  } catch (...) {
    Fail(ERROR_OUTOFMEMORY);
    return failure;
  }
}

}  // namespace

DWORD GetFileAttributesW(LPCWSTR fileName) {
  return Guarded(INVALID_FILE_ATTRIBUTES, [&]() -> DWORD {
    if (!fileName) {
      Fail(ERROR_INVALID_PARAMETER);
      return INVALID_FILE_ATTRIBUTES;
    }
    Lookup lookup = Files().Resolve(fileName);
    std::optional<storage::Entry> entry = Files().Stat(fileName);
    if (lookup.status != Lookup::Status::Found || !entry) {
      Fail(MissingError(lookup));
      return INVALID_FILE_ATTRIBUTES;
    }
    return storage::AttributesOf(*entry);
  });
}

HANDLE FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW findData) {
  return Guarded(INVALID_HANDLE_VALUE, [&]() -> HANDLE {
    if (!fileName || !findData) {
      Fail(ERROR_INVALID_PARAMETER);
      return INVALID_HANDLE_VALUE;
    }
    std::u16string_view folder, pattern;
    storage::SplitLastComponent(fileName, &folder, &pattern);
    Lookup lookup = Files().Resolve(folder);
    if (lookup.status != Lookup::Status::Found || !lookup.directory) {
      Fail(ERROR_PATH_NOT_FOUND);
      return INVALID_HANDLE_VALUE;
    }
    if (!pattern.empty() && !storage::IsValidPattern(pattern)) {
      Fail(ERROR_INVALID_NAME);
      return INVALID_HANDLE_VALUE;
    }
    auto search = std::make_unique<FindSearch>();
    for (storage::Entry& entry : Files().List(lookup.host))
      if (storage::MatchesPattern(pattern, entry.name)) search->matches.push_back(std::move(entry));
    if (search->matches.empty()) {
      Fail(ERROR_FILE_NOT_FOUND);
      return INVALID_HANDLE_VALUE;
    }
    Fill(search->matches[0], findData);
    search->next = 1;
    return kernel::FromValue<HANDLE>(Dev().kernel().handles().Add(std::move(search)));
  });
}

BOOL FindNextFileW(HANDLE findFile, LPWIN32_FIND_DATAW findData) {
  return Guarded<BOOL>(FALSE, [&]() -> BOOL {
    FindSearch* search = Dev().kernel().handles().Get<FindSearch>(kernel::ToValue(findFile));
    if (!search) {
      Fail(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    if (!findData) {
      Fail(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    if (search->next >= search->matches.size()) {
      Fail(ERROR_NO_MORE_FILES);
      return FALSE;
    }
    Fill(search->matches[search->next++], findData);
    return TRUE;
  });
}

BOOL FindClose(HANDLE findFile) {
  return Guarded<BOOL>(FALSE, [&]() -> BOOL {
    kernel::HandleTable& handles = Dev().kernel().handles();
    uint32_t value = kernel::ToValue(findFile);
    if (!handles.Get<FindSearch>(value)) {
      Fail(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    handles.Remove(value);
    return TRUE;
  });
}

BOOL DeleteFileW(LPCWSTR fileName) {
  return Guarded<BOOL>(FALSE, [&]() -> BOOL {
    if (!fileName) {
      Fail(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    Lookup lookup = Files().Resolve(fileName);
    if (lookup.status != Lookup::Status::Found) {
      Fail(MissingError(lookup));
      return FALSE;
    }
    std::optional<storage::Entry> entry = Files().Stat(fileName);
    std::error_code ec;
    if (lookup.directory || !entry || entry->read_only ||
        !std::filesystem::remove(lookup.host, ec)) {
      Fail(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    return TRUE;
  });
}

BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES) {
  return Guarded<BOOL>(FALSE, [&]() -> BOOL {
    if (!pathName) {
      Fail(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    Lookup lookup = Files().Resolve(pathName);
    if (lookup.status == Lookup::Status::Found) {
      Fail(ERROR_ALREADY_EXISTS);
      return FALSE;
    }
    if (lookup.status == Lookup::Status::MissingPath) {
      Fail(ERROR_PATH_NOT_FOUND);
      return FALSE;
    }
    if (!lookup.creatable) {
      std::vector<std::u16string> parts = storage::SplitDevicePath(pathName);
      Fail(storage::IsValidFileName(parts.back()) ? ERROR_ACCESS_DENIED : ERROR_INVALID_NAME);
      return FALSE;
    }
    std::error_code ec;
    if (!std::filesystem::create_directory(lookup.host, ec)) {
      Fail(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    return TRUE;
  });
}
