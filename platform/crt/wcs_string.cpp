// The string functions of the device's wide-character runtime (16-bit WCHAR). Case-insensitive
// comparisons fold ASCII letters only, as the device's "C" locale does.
#include <climits>
#include <windows.h>

#include "kernel/text.h"

namespace {

int Compare(WCHAR a, WCHAR b) {
  return static_cast<int>(a) - static_cast<int>(b);
}

int CompareFolded(WCHAR a, WCHAR b) {
  return Compare(kernel::FoldCase(a), kernel::FoldCase(b));
}

}  // namespace

size_t wcslen(const WCHAR* s) {
  const WCHAR* end = s;
  while (*end) ++end;
  return static_cast<size_t>(end - s);
}

WCHAR* wcscpy(WCHAR* dst, const WCHAR* src) {
  WCHAR* out = dst;
  while ((*out++ = *src++) != 0) {
  }
  return dst;
}

// Copies at most count units; pads with zeros when src is shorter, and leaves dst without a
// terminator when src has count units or more.
WCHAR* wcsncpy(WCHAR* dst, const WCHAR* src, size_t count) {
  size_t i = 0;
  for (; i < count && src[i]; ++i) dst[i] = src[i];
  for (; i < count; ++i) dst[i] = 0;
  return dst;
}

WCHAR* wcscat(WCHAR* dst, const WCHAR* src) {
  wcscpy(dst + wcslen(dst), src);
  return dst;
}

int wcscmp(const WCHAR* a, const WCHAR* b) {
  while (*a && *a == *b) ++a, ++b;
  return Compare(*a, *b);
}

int wcsncmp(const WCHAR* a, const WCHAR* b, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (a[i] != b[i] || !a[i]) return Compare(a[i], b[i]);
  }
  return 0;
}

int _wcsicmp(const WCHAR* a, const WCHAR* b) {
  while (*a && CompareFolded(*a, *b) == 0) ++a, ++b;
  return CompareFolded(*a, *b);
}

int _wcsnicmp(const WCHAR* a, const WCHAR* b, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    int d = CompareFolded(a[i], b[i]);
    if (d != 0 || !a[i]) return d;
  }
  return 0;
}

const WCHAR* wcschr(const WCHAR* s, WCHAR c) {
  for (;; ++s) {
    if (*s == c) return s;
    if (!*s) return nullptr;
  }
}

WCHAR* wcschr(WCHAR* s, WCHAR c) {
  return const_cast<WCHAR*>(wcschr(const_cast<const WCHAR*>(s), c));
}

const WCHAR* wcsrchr(const WCHAR* s, WCHAR c) {
  const WCHAR* found = nullptr;
  for (;; ++s) {
    if (*s == c) found = s;
    if (!*s) return found;
  }
}

WCHAR* wcsrchr(WCHAR* s, WCHAR c) {
  return const_cast<WCHAR*>(wcsrchr(const_cast<const WCHAR*>(s), c));
}

const WCHAR* wcsstr(const WCHAR* s, const WCHAR* sub) {
  if (!*sub) return s;
  for (; *s; ++s) {
    size_t i = 0;
    while (sub[i] && s[i] == sub[i]) ++i;
    if (!sub[i]) return s;
  }
  return nullptr;
}

WCHAR* wcsstr(WCHAR* s, const WCHAR* sub) {
  return const_cast<WCHAR*>(wcsstr(const_cast<const WCHAR*>(s), sub));
}

// Leading blanks, a sign, then decimal digits; a value beyond the range of int is held to
// INT_MAX or INT_MIN.
int _wtoi(const WCHAR* s) {
  while (*s == u' ' || (*s >= u'\t' && *s <= u'\r')) ++s;
  bool negative = *s == u'-';
  if (*s == u'-' || *s == u'+') ++s;
  long long n = 0;
  for (; *s >= u'0' && *s <= u'9'; ++s) {
    n = n * 10 + (*s - u'0');
    if (n > static_cast<long long>(INT_MAX) + 1) n = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) return static_cast<int>(-n);
  return n > INT_MAX ? INT_MAX : static_cast<int>(n);
}
