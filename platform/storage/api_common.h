// Shared helpers of the storage functions of the API.
#pragma once
#include <string_view>

#include "device/device.h"
#include "kernel/api_guard.h"
#include "storage/device_path.h"
#include "storage/filesystem.h"

namespace storage {

inline FileSystem& Files() {
  return device::Device::Current().files();
}

inline kernel::HandleTable& Handles() {
  return device::Device::Current().kernel().handles();
}

// The error for a path that names nothing: MissingError, except that a last component no file
// can have is refused as a name (ERROR_INVALID_NAME) instead of being looked for.
inline DWORD MissingNameError(const Lookup& lookup, std::u16string_view path) {
  if (lookup.status == Lookup::Status::MissingLeaf &&
      !IsValidFileName(ParseDevicePath(path).parts.back()))
    return ERROR_INVALID_NAME;
  return MissingError(lookup);
}

}  // namespace storage
