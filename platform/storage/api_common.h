// Shared helpers of the storage functions of the API.
#pragma once
#include "device/device.h"
#include "kernel/api_guard.h"
#include "storage/filesystem.h"

namespace storage {

inline FileSystem& Files() {
  return device::Device::Current().files();
}

}  // namespace storage
