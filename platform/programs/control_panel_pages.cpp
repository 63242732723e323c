/*
 * Reads the control panel's page list from the "Pages" multi-string under HKEY_LOCAL_MACHINE on
 * every call, querying the value's size first and then its data. It splits the data into names.
 * ControlPanelPageName indexes that fresh list by page number.
 */
#include "programs/control_panel_pages.h"

#include <windows.h>

namespace programs {

namespace {

// The strings of a multi-string's bytes: each ends with a terminator, an empty one ends the list.
std::vector<std::u16string> SplitMultiString(const std::vector<WCHAR>& chars) {
  std::vector<std::u16string> strings;
  std::u16string current;
  for (WCHAR c : chars) {
    if (c != 0) {
      current += c;
      continue;
    }
    // An empty string ends the list: "A\0B\0\0C\0" yields only A and B.
    if (current.empty()) break;
    strings.push_back(current);
    current.clear();
  }
  // Keeps a last name whose terminator is missing from the data.
  if (!current.empty()) strings.push_back(current);
  return strings;
}

}  // namespace

std::optional<std::vector<std::u16string>> ControlPanelPages() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kControlPanelKey, 0, KEY_QUERY_VALUE, &key) !=
      ERROR_SUCCESS)
    return std::nullopt;
  DWORD type = 0;
  DWORD size = 0;
  // With no buffer this call only reports the type and the size in bytes.
  LONG result = RegQueryValueExW(key, kControlPanelPagesValue, nullptr, &type, nullptr, &size);
  std::vector<WCHAR> chars(size / sizeof(WCHAR));
  // A value of size 0 skips the second read and yields an empty list.
  if (result == ERROR_SUCCESS && type == REG_MULTI_SZ && !chars.empty())
    result = RegQueryValueExW(key, kControlPanelPagesValue, nullptr, &type,
                              reinterpret_cast<BYTE*>(chars.data()), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS || type != REG_MULTI_SZ) return std::nullopt;
  // Trims to the bytes the second read reported, which may be fewer than first asked for.
  chars.resize(size / sizeof(WCHAR));
  return SplitMultiString(chars);
}

std::optional<std::u16string> ControlPanelPageName(long long number) {
  std::optional<std::vector<std::u16string>> pages = ControlPanelPages();
  // Negative numbers and numbers past the end both give nullopt.
  if (!pages || number < 0 || number >= static_cast<long long>(pages->size())) return std::nullopt;
  return (*pages)[static_cast<size_t>(number)];
}

}  // namespace programs
