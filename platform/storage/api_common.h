// Shared helpers of the storage functions of the API.
#pragma once
#include <new>

#include "device/device.h"
#include "kernel/api_guard.h"
#include "storage/filesystem.h"

namespace storage {

inline FileSystem& Files() {
  return device::Device::Current().files();
}

// Runs a storage entry through the API guard. The storage calls report running out of memory
// as ERROR_OUTOFMEMORY, where the guard's own mapping would say ERROR_NOT_ENOUGH_MEMORY.
template <typename R, typename Body>
R GuardedStorageCall(R failure, Body&& body) {
  return kernel::Guarded(failure, [&]() -> R {
    try {
      return body();
    } catch (const std::bad_alloc&) {
      kernel::Refuse(ERROR_OUTOFMEMORY);
    }
  });
}

}  // namespace storage
