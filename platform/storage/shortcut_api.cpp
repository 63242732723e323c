// SHGetShortcutTarget and SHCreateShortcut of shellapi.h, on the device's shortcut files.
#include <algorithm>
#include <shellapi.h>

#include "kernel/api_guard.h"
#include "storage/api_common.h"
#include "storage/device_path.h"
#include "storage/filesystem.h"
#include "storage/shortcut.h"

namespace {

using kernel::Refuse;
using storage::Files;
using storage::Lookup;

// The target a shortcut file names; a file that cannot be read or holds no shortcut fails the
// call with ERROR_BAD_FORMAT.
std::u16string ReadTarget(LPCWSTR shortcut) {
  Lookup lookup = Files().Resolve(shortcut);
  if (lookup.status != Lookup::Status::Found) Refuse(storage::MissingError(lookup));
  if (lookup.directory) Refuse(ERROR_FILE_NOT_FOUND);
  std::optional<std::string> bytes = Files().ReadFile(lookup);
  std::optional<std::u16string> text = bytes ? storage::ParseShortcut(*bytes) : std::nullopt;
  if (!text) Refuse(ERROR_BAD_FORMAT);
  return std::move(*text);
}

}  // namespace

BOOL SHGetShortcutTarget(LPCWSTR shortcut, LPWSTR target, int maxCount) {
  return kernel::Guarded<BOOL>(FALSE, [&] {
    if (!shortcut || !target || maxCount <= 0) Refuse(ERROR_INVALID_PARAMETER);
    std::u16string text = ReadTarget(shortcut);
    size_t n = std::min(text.size(), static_cast<size_t>(maxCount) - 1);
    std::copy(text.begin(), text.begin() + static_cast<ptrdiff_t>(n), target);
    target[n] = 0;
    return TRUE;
  });
}

// Fails, as the device does, when the shortcut file exists already.
DWORD SHCreateShortcut(LPWSTR shortcut, LPWSTR target) {
  return kernel::Guarded<DWORD>(FALSE, [&] {
    if (!shortcut || !target) Refuse(ERROR_INVALID_PARAMETER);
    std::u16string_view text(target);
    if (text.empty() || text.size() > storage::kMaxShortcutTarget ||
        text.find_first_of(u"\r\n") != std::u16string_view::npos)
      Refuse(ERROR_INVALID_PARAMETER);
    Lookup lookup = Files().Resolve(shortcut);
    if (lookup.status == Lookup::Status::Found) Refuse(ERROR_ALREADY_EXISTS);
    if (lookup.status != Lookup::Status::MissingLeaf) Refuse(storage::MissingError(lookup));
    if (!lookup.creatable) Refuse(ERROR_INVALID_NAME);
    if (!Files().WriteFile(shortcut, storage::FormatShortcut(text))) Refuse(ERROR_ACCESS_DENIED);
    return TRUE;
  });
}
