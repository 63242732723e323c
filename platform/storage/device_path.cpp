/*
 * Takes device paths apart and checks the names in them. ParseDevicePath cuts at the first NUL,
 * refuses over-long, network and drive paths, splits with SplitDevicePath and folds ".." in place;
 * one name check serves file names and patterns alike, differing only in whether * and ? pass.
 */
#include "storage/device_path.h"

#include <algorithm>

namespace storage {

namespace {

bool IsSeparator(char16_t c) {
  return c == u'\\' || c == u'/';
}

bool CheckName(std::u16string_view name, bool wildcards) {
  if (name.empty() || name.size() > 255 || name == u"." || name == u"..") return false;
  for (size_t i = 0; i < name.size(); ++i) {
    char16_t c = name[i];
    if (c < 0x20 || c == 0x7F) return false;
    switch (c) {
      case u'\\':
      case u'/':
      case u':':
      case u'"':
      case u'<':
      case u'>':
      case u'|': return false;
      case u'*':
      case u'?':
        if (!wildcards) return false;
        break;
      default: break;
    }
    // A high surrogate must be followed by a low one and the pair is passed over together; a low
    // surrogate met with no high one before it fails.
    if (c >= 0xD800 && c < 0xDC00) {
      if (i + 1 >= name.size() || name[i + 1] < 0xDC00 || name[i + 1] >= 0xE000) return false;
      ++i;
    } else if (c >= 0xDC00 && c < 0xE000) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<std::u16string_view> SplitDevicePath(std::u16string_view path) {
  std::vector<std::u16string_view> parts;
  parts.reserve(1 + std::count_if(path.begin(), path.end(), IsSeparator));
  size_t start = 0;
  // The <= runs one more pass after the last separator so the tail is taken: "a\b" yields "a" and
  // "b", while "a\" leaves an empty tail that is dropped.
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    std::u16string_view part = path.substr(start, end - start);
    if (!part.empty() && part != u".") parts.emplace_back(part);
    start = end + 1;
  }
  return parts;
}

DevicePath ParseDevicePath(std::u16string_view path) {
  DevicePath result;
  path = path.substr(0, path.find(u'\0'));
  if (path.size() >= MAX_PATH) {
    result.error = ERROR_FILENAME_EXCED_RANGE;
    return result;
  }
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    result.error = ERROR_PATH_NOT_FOUND;  // a network name: the device has no network
    return result;
  }
  std::vector<std::u16string_view> parts = SplitDevicePath(path);
  if (!parts.empty() && parts.front().size() == 2 && parts.front()[1] == u':') {
    result.error = ERROR_INVALID_NAME;  // a drive letter: the device has one tree, no drives
    return result;
  }
  // ".." takes away the part kept before it, in place.
  size_t kept = 0;
  // "\a\..\..\b" splits to a, .., .., b: kept goes to 1, then 0, stays 0 at the root, then 1,
  // leaving just "b".
  for (std::u16string_view part : parts) {
    if (part != u"..")
      parts[kept++] = part;
    else if (kept > 0)
      --kept;
  }
  parts.resize(kept);
  result.parts = std::move(parts);
  return result;
}

bool IsValidFileName(std::u16string_view name) {
  return CheckName(name, false);
}

bool IsValidPattern(std::u16string_view pattern) {
  return CheckName(pattern, true);
}

void SplitLastComponent(std::u16string_view path, std::u16string_view* folder,
                        std::u16string_view* last) {
  // With no separator the folder is empty and the whole path is the last component; a path ending
  // in a separator gives an empty last component.
  size_t cut = path.size();
  while (cut > 0 && !IsSeparator(path[cut - 1])) --cut;
  *folder = path.substr(0, cut);
  *last = path.substr(cut);
}

}  // namespace storage
