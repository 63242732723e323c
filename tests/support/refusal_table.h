// Tables of API calls that must be refused: each call with the failure value it returns and
// the last error it leaves, checked one by one.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include <windows.h>

// The last error a table sets before each call, so that a call that sets none shows it.
inline constexpr DWORD kLastErrorUntouched = 0x5EED;

// A handle, pointer or number a call returned, as one number to compare.
template <typename T>
int64_t Returned(T value) {
  if constexpr (std::is_pointer_v<T>)
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(value));
  else
    return static_cast<int64_t>(value);
}

struct Refusal {
  const char* call;
  std::function<int64_t()> run;
  int64_t failure;  // what the call returns
  DWORD error;      // the last error it leaves (kLastErrorUntouched: it sets none)
};

// A table row for `expression`, named after its source text.
#define REFUSED(expression) #expression, [&] { return Returned(expression); }

inline void ExpectRefusals(const std::vector<Refusal>& table) {
  for (const Refusal& r : table) {
    SCOPED_TRACE(r.call);
    SetLastError(kLastErrorUntouched);
    EXPECT_EQ(r.run(), r.failure);
    EXPECT_EQ(GetLastError(), r.error);
  }
}
