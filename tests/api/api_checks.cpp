// The harness of the API checks: counts, one printed line per check, the failures of a group.
#include "api_checks.h"

#include <stdio.h>

namespace {

const char* group_name = "";
char case_name[300];
ApiCheckTotals totals = {0, 0};
char failures[32768];
size_t failures_used = 0;

const char* BaseName(const char* file) {
  const char* base = file;
  for (const char* p = file; *p; ++p)
    if (*p == '/' || *p == '\\') base = p + 1;
  return base;
}

// A WCHAR text as printable ASCII: other units as \uXXXX, a null pointer as (null).
void Describe(const WCHAR* text, char* out, size_t size) {
  if (!text) {
    snprintf(out, size, "(null)");
    return;
  }
  size_t used = 0;
  out[used++] = '"';
  for (; *text && used + 8 < size; ++text) {
    unsigned unit = static_cast<unsigned>(*text);
    if (unit == '"' || unit == '\\') out[used++] = '\\';
    if (unit >= 0x20 && unit < 0x7F)
      out[used++] = static_cast<char>(unit);
    else
      used += static_cast<size_t>(snprintf(out + used, size - used, "\\u%04X", unit));
  }
  out[used++] = '"';
  out[used] = 0;
}

void DescribeBytes(const void* data, size_t size, char* out, size_t out_size) {
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  size_t used = 0;
  out[0] = 0;
  for (size_t i = 0; i < size && used + 4 < out_size; ++i)
    used += static_cast<size_t>(
        snprintf(out + used, out_size - used, "%s%02X", i ? " " : "", bytes[i]));
}

bool Record(const char* file, int line, const char* what, bool same, const char* actual,
            const char* expected) {
  ++totals.run;
  char text[1600];
  if (same) {
    snprintf(text, sizeof text, "ok   %s %s:%d%s %s = %s\n", group_name, BaseName(file), line,
             case_name, what, actual);
  } else {
    ++totals.failed;
    snprintf(text, sizeof text, "FAIL %s %s:%d%s %s = %s, expected %s\n", group_name,
             BaseName(file), line, case_name, what, actual, expected);
    size_t length = 0;
    while (text[length]) ++length;
    if (failures_used + length < sizeof failures) {
      for (size_t i = 0; i <= length; ++i) failures[failures_used + i] = text[i];
      failures_used += length;
    }
  }
  fputs(text, stdout);
  return same;
}

}  // namespace

void ApiChecksBegin(const char* group) {
  group_name = group;
  case_name[0] = 0;
  totals.run = totals.failed = 0;
  failures[0] = 0;
  failures_used = 0;
}

void ApiCheckCase(const WCHAR* name) {
  case_name[0] = 0;
  if (!name) return;
  char described[280];
  Describe(name, described, sizeof described);
  snprintf(case_name, sizeof case_name, " [%s]", described);
}

ApiCheckTotals ApiChecksTotals(void) {
  return totals;
}

const char* ApiChecksFailures(void) {
  return failures;
}

bool ApiCheckNumber(const char* file, int line, const char* what, long long actual,
                    long long expected) {
  char a[32], e[32];
  snprintf(a, sizeof a, "%lld", actual);
  snprintf(e, sizeof e, "%lld", expected);
  return Record(file, line, what, actual == expected, a, e);
}

bool ApiCheckText(const char* file, int line, const char* what, const WCHAR* actual,
                  const WCHAR* expected) {
  bool same = actual && expected;
  if (same) {
    size_t i = 0;
    for (; actual[i] && actual[i] == expected[i]; ++i) {
    }
    same = actual[i] == expected[i];
  } else {
    same = actual == expected;
  }
  char a[512], e[512];
  Describe(actual, a, sizeof a);
  Describe(expected, e, sizeof e);
  return Record(file, line, what, same, a, e);
}

bool ApiCheckBytes(const char* file, int line, const char* what, const void* actual,
                   const void* expected, size_t size) {
  const unsigned char* x = static_cast<const unsigned char*>(actual);
  const unsigned char* y = static_cast<const unsigned char*>(expected);
  bool same = true;
  for (size_t i = 0; i < size; ++i) same = same && x[i] == y[i];
  char a[512], e[512];
  DescribeBytes(actual, size, a, sizeof a);
  DescribeBytes(expected, size, e, sizeof e);
  return Record(file, line, what, same, a, e);
}

size_t ApiTextLength(const WCHAR* text) {
  size_t length = 0;
  while (text && text[length]) ++length;
  return length;
}

void ApiJoin(WCHAR* out, size_t size, const WCHAR* a, const WCHAR* b) {
  size_t used = 0;
  for (size_t i = 0; a && a[i] && used + 1 < size; ++i) out[used++] = a[i];
  for (size_t i = 0; b && b[i] && used + 1 < size; ++i) out[used++] = b[i];
  out[used] = 0;
}

void ApiFilesBase(WCHAR* base, size_t size) {
  WCHAR temp[MAX_PATH];
  DWORD length = GetTempPathW(MAX_PATH, temp);
  if (length == 0 || length >= MAX_PATH) temp[0] = 0;
  ApiJoin(base, size, temp, TEXT("VelloranApiChecks"));
}

bool ApiMakeFile(const WCHAR* path, const char* bytes) {
  HANDLE file =
      CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD size = 0;
  while (bytes[size]) ++size;
  DWORD written = 0;
  BOOL wrote = WriteFile(file, bytes, size, &written, NULL);
  CloseHandle(file);
  return wrote && written == size;
}

void ApiRemoveFolder(const WCHAR* path) {
  RemoveDirectoryW(path);
}
