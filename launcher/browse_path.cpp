#include "launcher/browse_path.h"

namespace {

// The start of the depth-th component (1-based) and its length; null when there is none.
const WCHAR* FindComponent(const WCHAR* folder, int depth, size_t* length) {
  const WCHAR* at = folder;
  for (int k = 1; at && *at; k++) {
    if (*at == '\\') at++;
    const WCHAR* end = at;
    while (*end && *end != '\\') end++;
    if (k == depth) {
      *length = static_cast<size_t>(end - at);
      return at;
    }
    at = end;
  }
  return nullptr;
}

void CopyCount(WCHAR* target, size_t size, const WCHAR* source, size_t count) {
  if (size == 0) return;
  size_t n = count < size - 1 ? count : size - 1;
  for (size_t i = 0; i < n; i++) target[i] = source[i];
  target[n] = 0;
}

}  // namespace

void CopyBounded(WCHAR* target, size_t size, const WCHAR* source) {
  CopyCount(target, size, source, wcslen(source));
}

void JoinPath(WCHAR* target, size_t size, const WCHAR* folder, const WCHAR* name) {
  if (size == 0) return;
  CopyBounded(target, size, folder);
  size_t used = wcslen(target);
  if (used + 1 < size) {
    target[used++] = '\\';
    target[used] = 0;
  }
  CopyBounded(target + used, size - used, name);
}

int PathDepth(const WCHAR* folder) {
  int depth = 0;
  size_t length = 0;
  while (FindComponent(folder, depth + 1, &length)) depth++;
  return depth;
}

void CutPathAfter(WCHAR* folder, int depth, WCHAR* name, size_t size) {
  size_t length = 0;
  WCHAR* component = const_cast<WCHAR*>(FindComponent(folder, depth, &length));
  if (depth < 1 || !component) return;
  CopyCount(name, size, component, length);
  component[length] = 0;
}

void PathComponent(const WCHAR* folder, int depth, WCHAR* name, size_t size) {
  size_t length = 0;
  const WCHAR* component = FindComponent(folder, depth, &length);
  CopyCount(name, size, component ? component : TEXT(""), component ? length : 0);
}
