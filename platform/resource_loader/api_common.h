// Shared helpers of the resource functions of the API.
#pragma once
#include "device/device.h"
#include "kernel/kernel.h"
#include "resource_loader/resources.h"

namespace res {

inline device::Device& Dev() {
  return device::Device::Current();
}
inline kernel::Kernel& Kern() {
  return Dev().kernel();
}

// Finds a resource as the API names it; on failure sets the last error and returns an empty
// lookup.
inline Lookup FindForApi(HMODULE module, LPCWSTR name, LPCWSTR type) {
  const std::optional<ResId> type_id = ResId::FromApi(type);
  const std::optional<ResId> name_id = ResId::FromApi(name);
  if (!type_id || !name_id) {
    Kern().set_last_error(ERROR_INVALID_PARAMETER);
    return Lookup{};
  }
  Lookup found = Dev().resources().Find(module, *type_id, *name_id);
  if (!found) Kern().set_last_error(found.error);
  return found;
}

}  // namespace res
