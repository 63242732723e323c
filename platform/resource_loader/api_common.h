// Shared helpers of the resource functions of the API.
#pragma once
#include "device/device.h"
#include "kernel/api_guard.h"
#include "kernel/kernel.h"
#include "resource_loader/resources.h"

namespace res {

inline device::Device& Dev() {
  return device::Device::Current();
}

// Finds a resource as the API names it; one that is not there fails the call with the reason.
inline Lookup RequireResource(HMODULE module, LPCWSTR name, LPCWSTR type) {
  const std::optional<ResId> type_id = ResId::FromApi(type);
  const std::optional<ResId> name_id = ResId::FromApi(name);
  if (!type_id || !name_id) kernel::Refuse(ERROR_INVALID_PARAMETER);
  Lookup found = Dev().resources().Find(module, *type_id, *name_id);
  if (!found) kernel::Refuse(found.error);
  return found;
}

// The resource a handle names, in the module given (null: any); a stale or made-up handle
// fails the call.
inline const ResourceObject& RequireResolved(HMODULE module, HRSRC resource) {
  DWORD error = 0;
  const ResourceObject* object = Dev().resources().Resolve(module, resource, &error);
  if (object == nullptr) kernel::Refuse(error);
  return *object;
}

}  // namespace res
