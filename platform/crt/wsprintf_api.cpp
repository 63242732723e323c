// wsprintfW and wvsprintfW: the system's formatting entries, which write at most 1024 units.
#include <cstdarg>

#include "crt/wide_format.h"
#include "kernel/api_guard.h"

namespace {

// The most units wsprintfW writes, its terminator included.
constexpr size_t kWsprintfLimit = 1024;

int FormatAtMostLimit(LPWSTR buffer, LPCWSTR format, va_list args) {
  if (!buffer) return 0;
  size_t length = crt::FormatWide(buffer, kWsprintfLimit, format, args);
  return static_cast<int>(length < kWsprintfLimit ? length : kWsprintfLimit - 1);
}

}  // namespace

int wvsprintfW(LPWSTR buffer, LPCWSTR format, va_list args) {
  return kernel::Guarded<int>(0, [&] { return FormatAtMostLimit(buffer, format, args); });
}

int wsprintfW(LPWSTR buffer, LPCWSTR format, ...) {
  va_list args;
  va_start(args, format);
  int length = kernel::Guarded<int>(0, [&] { return FormatAtMostLimit(buffer, format, args); });
  va_end(args);
  return length;
}
