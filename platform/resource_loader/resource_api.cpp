// Finding and loading resources, and string tables.
#include <algorithm>
#include <cstring>
#include <exception>

#include "resource_loader/api_common.h"
#include "resource_loader/string_table.h"

using res::Kern;

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
  try {
    const res::Lookup found = res::FindForApi(module, name, type);
    return found ? res::Dev().resources().HandleFor(found) : nullptr;
  } catch (const std::exception&) {
    Kern().set_last_error(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
}

// The device hands out the resource's address as its global handle, and LockResource gives it
// back unchanged.
HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
  DWORD error = 0;
  const res::ResourceObject* object = res::Dev().resources().Resolve(module, resource, &error);
  if (object == nullptr) {
    Kern().set_last_error(error);
    return nullptr;
  }
  return const_cast<uint8_t*>(object->data.data());
}

LPVOID LockResource(HGLOBAL resource) {
  return resource;
}

DWORD SizeofResource(HMODULE module, HRSRC resource) {
  DWORD error = 0;
  const res::ResourceObject* object = res::Dev().resources().Resolve(module, resource, &error);
  if (object == nullptr) {
    Kern().set_last_error(error);
    return 0;
  }
  return static_cast<DWORD>(object->data.size());
}

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax) {
  if (buffer == nullptr || bufferMax < 0) {
    Kern().set_last_error(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (bufferMax > 0) buffer[0] = 0;  // a missing string leaves an empty text, not stale bytes
  id &= 0xFFFF;                      // string ids are 16 bits, like every resource number
  try {
    const res::Lookup found =
        res::FindForApi(instance, MAKEINTRESOURCE(res::StringBundleId(id)), RT_STRING);
    if (!found) return 0;
    const std::span<const uint8_t> bundle = found.entry->data;
    const std::optional<res::StringPlace> place =
        res::FindStringInBundle(bundle, res::StringBundleSlot(id));
    if (!place) {
      Kern().set_last_error(ERROR_RESOURCE_NAME_NOT_FOUND);
      return 0;
    }
    const uint8_t* units = bundle.data() + place->offset;
    if (bufferMax == 0) {
      // The read-only form: the buffer receives the string's address inside the resource.
      if (reinterpret_cast<uintptr_t>(units) % alignof(WCHAR) != 0) {
        Kern().set_last_error(ERROR_INVALID_PARAMETER);
        return 0;
      }
      const WCHAR* address = reinterpret_cast<const WCHAR*>(units);
      std::memcpy(buffer, &address, sizeof address);
      return static_cast<int>(place->length);
    }
    const size_t count = std::min(place->length, static_cast<size_t>(bufferMax) - 1);
    std::memcpy(buffer, units, count * sizeof(WCHAR));
    buffer[count] = 0;
    return static_cast<int>(count);
  } catch (const std::exception&) {
    Kern().set_last_error(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
}
