// Finding and loading resources, and string tables.
#include <algorithm>
#include <cstring>

#include "resource_loader/api_common.h"
#include "resource_loader/string_table.h"

using kernel::Refuse;

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
  return kernel::Guarded<HRSRC>(nullptr, [&] {
    return res::Dev().resources().HandleFor(res::RequireResource(module, name, type));
  });
}

// The device hands out the resource's address as its global handle, and LockResource gives it
// back unchanged.
HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
  return kernel::Guarded<HGLOBAL>(nullptr, [&] {
    return const_cast<uint8_t*>(res::RequireResolved(module, resource).data.data());
  });
}

LPVOID LockResource(HGLOBAL resource) {
  return kernel::Guarded<LPVOID>(nullptr, [&] { return resource; });
}

DWORD SizeofResource(HMODULE module, HRSRC resource) {
  return kernel::Guarded<DWORD>(
      0, [&] { return static_cast<DWORD>(res::RequireResolved(module, resource).data.size()); });
}

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax) {
  return kernel::Guarded(0, [&] {
    if (buffer == nullptr || bufferMax < 0) Refuse(ERROR_INVALID_PARAMETER);
    if (bufferMax > 0) buffer[0] = 0;  // a missing string leaves an empty text, not stale bytes
    id &= 0xFFFF;                      // string ids are 16 bits, like every resource number
    const res::Lookup found =
        res::RequireResource(instance, MAKEINTRESOURCE(res::StringBundleId(id)), RT_STRING);
    const std::span<const uint8_t> bundle = found.entry->data;
    const std::optional<res::StringPlace> place =
        res::FindStringInBundle(bundle, res::StringBundleSlot(id));
    if (!place) Refuse(ERROR_RESOURCE_NAME_NOT_FOUND);
    const uint8_t* units = bundle.data() + place->offset;
    if (bufferMax == 0) {
      // The read-only form: the buffer receives the string's address inside the resource.
      if (reinterpret_cast<uintptr_t>(units) % alignof(WCHAR) != 0) Refuse(ERROR_INVALID_PARAMETER);
      const WCHAR* address = reinterpret_cast<const WCHAR*>(units);
      std::memcpy(buffer, &address, sizeof address);
      return static_cast<int>(place->length);
    }
    const size_t count = std::min(place->length, static_cast<size_t>(bufferMax) - 1);
    std::memcpy(buffer, units, count * sizeof(WCHAR));
    buffer[count] = 0;
    return static_cast<int>(count);
  });
}
