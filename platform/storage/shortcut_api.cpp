// SHGetShortcutTarget and SHCreateShortcut of shellapi.h, on the device's shortcut files.
#include <algorithm>
#include <shellapi.h>

#include "device/device.h"
#include "kernel/kernel.h"
#include "storage/device_path.h"
#include "storage/filesystem.h"
#include "storage/shortcut.h"

namespace {

using storage::Lookup;

device::Device& Dev() {
  return device::Device::Current();
}
void Fail(DWORD error) {
  Dev().kernel().set_last_error(error);
}

BOOL ReadTarget(LPCWSTR shortcut, LPWSTR target, int maxCount) {
  if (!shortcut || !target || maxCount <= 0) {
    Fail(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Lookup lookup = Dev().files().Resolve(shortcut);
  if (lookup.status != Lookup::Status::Found || lookup.directory) {
    Fail(lookup.status == Lookup::Status::MissingPath ? ERROR_PATH_NOT_FOUND
                                                      : ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  std::optional<std::string> bytes = Dev().files().ReadFile(shortcut);
  std::optional<std::u16string> text = bytes ? storage::ParseShortcut(*bytes) : std::nullopt;
  if (!text) {
    Fail(ERROR_BAD_FORMAT);
    return FALSE;
  }
  size_t n = std::min(text->size(), static_cast<size_t>(maxCount) - 1);
  std::copy(text->begin(), text->begin() + static_cast<ptrdiff_t>(n), target);
  target[n] = 0;
  return TRUE;
}

// Fails, as the device does, when the shortcut file exists already.
DWORD CreateShortcut(LPCWSTR shortcut, LPCWSTR target) {
  if (!shortcut || !target) {
    Fail(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::u16string_view text(target);
  if (text.empty() || text.size() > storage::kMaxShortcutTarget ||
      text.find_first_of(u"\r\n") != std::u16string_view::npos) {
    Fail(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Lookup lookup = Dev().files().Resolve(shortcut);
  if (lookup.status != Lookup::Status::MissingLeaf) {
    Fail(lookup.status == Lookup::Status::Found ? ERROR_ALREADY_EXISTS : ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (!lookup.creatable) {
    Fail(ERROR_INVALID_NAME);
    return FALSE;
  }
  if (!Dev().files().WriteFile(shortcut, storage::FormatShortcut(text))) {
    Fail(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TRUE;
}

}  // namespace

BOOL SHGetShortcutTarget(LPCWSTR shortcut, LPWSTR target, int maxCount) {
  try {
    return ReadTarget(shortcut, target, maxCount);
  } catch (...) {
    Fail(ERROR_OUTOFMEMORY);
    return FALSE;
  }
}

DWORD SHCreateShortcut(LPWSTR shortcut, LPWSTR target) {
  try {
    return CreateShortcut(shortcut, target);
  } catch (...) {
    Fail(ERROR_OUTOFMEMORY);
    return FALSE;
  }
}
