// The registry functions of winreg.h. They return the device's error codes and do not set the
// last error (but for a failure inside the device, which the API guard reports as it does
// everywhere).
//
// Unlike the device, which ignores the access mask, a key opened with a mask that lacks
// KEY_SET_VALUE (or KEY_CREATE_SUB_KEY) refuses value writes (or sub-key creation); a mask of
// 0, the device's documented usage, grants everything.
#include <algorithm>
#include <cstring>
#include <utility>

#include "device/device.h"
#include "kernel/api_guard.h"
#include "kernel/kernel.h"
#include "registry/registry.h"

namespace {

// An open key: names its key by the key's id, which is never given again, so that a key deleted
// (or deleted and made again) under an open handle is noticed instead of reached.
struct KeyHandle : kernel::Object {
  static constexpr kernel::ObjectType kType = kernel::ObjectType::RegistryKey;
  KeyHandle() : Object(kType) {}
  uint64_t key_id = 0;
  REGSAM access = 0;
};

reg::Registry& Registry() {
  return device::Device::Current().registry();
}
kernel::HandleTable& Handles() {
  return device::Device::Current().kernel().handles();
}

struct OpenKey {
  reg::Key* key = nullptr;
  REGSAM access = 0;
  LONG error = ERROR_SUCCESS;
};

OpenKey Resolve(HKEY hkey) {
  reg::KeyTree& tree = Registry().tree();
  if (reg::Key* root = tree.Root(hkey)) return {root, KEY_ALL_ACCESS, ERROR_SUCCESS};
  KeyHandle* handle = Handles().Get<KeyHandle>(kernel::ToValue(hkey));
  if (!handle) return {nullptr, 0, ERROR_INVALID_HANDLE};
  reg::Key* key = tree.ById(handle->key_id);
  if (!key) return {nullptr, 0, ERROR_KEY_DELETED};
  return {key, handle->access, ERROR_SUCCESS};
}

bool Allows(REGSAM access, REGSAM right) {
  return access == 0 || (access & right) != 0;
}

HKEY NewHandle(reg::Key& key, REGSAM access) {
  auto handle = std::make_unique<KeyHandle>();
  handle->key_id = Registry().tree().Track(key);
  handle->access = access;
  // The key is the opening process's: one it never closed goes when it ends.
  handle->owner = device::Device::Current().kernel().CurrentPid();
  return kernel::FromValue<HKEY>(Handles().Add(std::move(handle)));
}

std::u16string_view NameOf(LPCWSTR name) {
  return name ? std::u16string_view(name) : u"";
}

// Copies a value's data out as RegQueryValueExW and RegEnumValueW do: null data and null size
// only probe; null data with a size asks the size; a short buffer gets ERROR_MORE_DATA.
LONG CopyData(const reg::Value& value, LPDWORD type, LPBYTE data, LPDWORD size) {
  if (data && !size) return ERROR_INVALID_PARAMETER;
  if (type) *type = value.type;
  if (!size) return ERROR_SUCCESS;
  DWORD needed = static_cast<DWORD>(value.data.size());
  if (data && *size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  if (data && needed) memcpy(data, value.data.data(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

// Copies a name into a buffer of *size units (terminator included); *size gets its length.
LONG CopyName(std::u16string_view name, LPWSTR buffer, LPDWORD size) {
  if (!buffer || !size) return ERROR_INVALID_PARAMETER;
  if (*size <= name.size()) return ERROR_MORE_DATA;
  std::copy(name.begin(), name.end(), buffer);
  buffer[name.size()] = 0;
  *size = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

}  // namespace

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM desired, PHKEY result) {
  return kernel::GuardedCode([&]() -> LONG {
    if (!result) return ERROR_INVALID_PARAMETER;
    OpenKey base = Resolve(key);
    if (!base.key) return base.error;
    reg::Key* found = Registry().tree().FindPath(*base.key, NameOf(subKey));
    if (!found) return ERROR_FILE_NOT_FOUND;
    *result = NewHandle(*found, desired);
    return ERROR_SUCCESS;
  });
}

LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM desired,
                     LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition) {
  return kernel::GuardedCode([&]() -> LONG {
    if (!result || !subKey) return ERROR_INVALID_PARAMETER;
    OpenKey base = Resolve(key);
    if (!base.key) return base.error;
    auto path = reg::SplitKeyPath(subKey);
    if (!path) return ERROR_INVALID_PARAMETER;
    reg::Key* found = Registry().tree().Find(*base.key, *path);
    DWORD how = REG_OPENED_EXISTING_KEY;
    if (!found) {
      if (!Allows(base.access, KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
      LONG error = Registry().CreateKey(*base.key, *path, &found, &how);
      if (error != ERROR_SUCCESS) return error;
    }
    *result = NewHandle(*found, desired);
    if (disposition) *disposition = how;
    return ERROR_SUCCESS;
  });
}

LONG RegCloseKey(HKEY key) {
  return kernel::GuardedCode([&]() -> LONG {
    if (Registry().tree().Root(key)) return ERROR_SUCCESS;
    uint32_t value = kernel::ToValue(key);
    if (!Handles().Get<KeyHandle>(value)) return ERROR_INVALID_HANDLE;
    Handles().Remove(value);
    return ERROR_SUCCESS;
  });
}

// Commits every change made so far, whichever key they were made under, as the device's
// registry is one file; ERROR_CANTWRITE when they could not be written.
LONG RegFlushKey(HKEY key) {
  return kernel::GuardedCode([&]() -> LONG {
    OpenKey open = Resolve(key);
    if (!open.key) return open.error;
    return Registry().Commit(true) ? ERROR_SUCCESS : ERROR_CANTWRITE;
  });
}

LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize) {
  return kernel::GuardedCode([&]() -> LONG {
    OpenKey open = Resolve(key);
    if (!open.key) return open.error;
    const reg::Value* value = open.key->FindValue(NameOf(valueName));
    if (!value) return ERROR_FILE_NOT_FOUND;
    return CopyData(*value, type, data, dataSize);
  });
}

LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data,
                    DWORD dataSize) {
  return kernel::GuardedCode([&]() -> LONG {
    OpenKey open = Resolve(key);
    if (!open.key) return open.error;
    if (!Allows(open.access, KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    if (!data && dataSize) return ERROR_INVALID_PARAMETER;
    std::vector<uint8_t> bytes(data, data + (data ? dataSize : 0));
    return Registry().SetValue(*open.key, NameOf(valueName), type, std::move(bytes));
  });
}

LONG RegDeleteValueW(HKEY key, LPCWSTR valueName) {
  return kernel::GuardedCode([&]() -> LONG {
    OpenKey open = Resolve(key);
    if (!open.key) return open.error;
    if (!Allows(open.access, KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    return Registry().DeleteValue(*open.key, NameOf(valueName));
  });
}

LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
  return kernel::GuardedCode([&]() -> LONG {
    if (!subKey) return ERROR_INVALID_PARAMETER;
    OpenKey base = Resolve(key);
    if (!base.key) return base.error;
    if (!Allows(base.access, KEY_SET_VALUE | KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
    reg::Key* found = Registry().tree().FindPath(*base.key, subKey);
    if (!found) return ERROR_FILE_NOT_FOUND;
    return Registry().DeleteKey(*found);
  });
}

LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD, LPWSTR keyClass,
                   LPDWORD classSize, FILETIME* lastWriteTime) {
  return kernel::GuardedCode([&]() -> LONG {
    OpenKey open = Resolve(key);
    if (!open.key) return open.error;
    if (index >= open.key->children.size()) return ERROR_NO_MORE_ITEMS;
    auto it = open.key->children.begin();
    std::advance(it, index);
    LONG error = CopyName(it->second->name, name, nameSize);
    if (error != ERROR_SUCCESS) return error;
    if (keyClass && classSize && *classSize > 0) keyClass[0] = 0;
    if (classSize) *classSize = 0;
    if (lastWriteTime) *lastWriteTime = FILETIME{0, 0};
    return ERROR_SUCCESS;
  });
}

LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR valueName, LPDWORD valueNameSize, LPDWORD,
                   LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  return kernel::GuardedCode([&]() -> LONG {
    OpenKey open = Resolve(key);
    if (!open.key) return open.error;
    if (index >= open.key->values.size()) return ERROR_NO_MORE_ITEMS;
    const reg::Value& value = open.key->values[index];
    LONG error = CopyName(value.name, valueName, valueNameSize);
    if (error != ERROR_SUCCESS) return error;
    return CopyData(value, type, data, dataSize);
  });
}
