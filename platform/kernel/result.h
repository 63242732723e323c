// What an operation of a subsystem gives back when it can fail in the normal course of a call (a
// window that is gone, a class nobody registered, a listing at its end): its value, or the
// platform's code of why there is none. Subsystems return it and never touch the caller's last
// error; the API entry hands it to its guard, which turns a failure into the entry's failure
// value and the last error, without the cost of unwinding.
#pragma once
#include <type_traits>
#include <utility>

#include <windows.h>

namespace kernel {

// A failure with its platform error code; converts to a Result of any value type.
struct Failure {
  DWORD code;
};

inline Failure Failed(DWORD code) {
  return Failure{code};
}

template <typename T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: a value is a successful result
  Result(Failure failure) : failed_(true), error_(failure.code) {}  // NOLINT: so is a failure
  explicit operator bool() const { return !failed_; }
  DWORD error() const { return error_; }
  // The value; only for a successful result.
  T& value() { return value_; }
  const T& value() const { return value_; }

 private:
  T value_{};
  bool failed_ = false;
  DWORD error_ = ERROR_SUCCESS;
};

// True for Result<T>: the guard tells a body that returns one from a body that returns a value.
template <typename T>
struct IsResult : std::false_type {};
template <typename T>
struct IsResult<Result<T>> : std::true_type {};

}  // namespace kernel
