// The one guard at the API boundary. Every API entry that can meet a bad handle, a bad pointer
// or an internal failure runs its body through Guarded: inside, a failure is Refuse(code) (or
// Require on a lookup), and the entry returns its failure value with that code as the calling
// process's last error, as the device fails. Entries that answer with an error code instead
// (the registry, the title-bar notifications) run through GuardedCode, which returns the code.
// No exception ever reaches the program, and no call is made on a device that is not there.
#pragma once
#include <exception>
#include <new>
#include <type_traits>

#include "device/device.h"
#include "kernel/kernel.h"
#include "kernel/result.h"
#include <windows.h>

namespace kernel {

// Thrown inside a guarded API entry: the call fails with this platform error code.
struct ApiError {
  DWORD code;
};

// Fails the API call in progress: for what a caller does wrong (a bad handle or pointer), where
// the cost of unwinding does not matter.
[[noreturn]] inline void Refuse(DWORD code) {
  throw ApiError{code};
}

// The object a checked lookup found; a null one fails the call with `code` (a stale or made-up
// handle: ERROR_INVALID_HANDLE, ERROR_INVALID_WINDOW_HANDLE, ...).
template <typename T>
T& Require(T* object, DWORD code) {
  if (!object) Refuse(code);
  return *object;
}

namespace detail {
// The platform's code for what a body threw. A process being ended is not a failure of the
// call: it unwinds the process's own thread and is passed on.
inline DWORD ErrorOf(std::exception_ptr thrown) {
  try {
    std::rethrow_exception(thrown);
  } catch (const ProcessTerminated&) {
    throw;
  } catch (const ApiError& error) {
    return error.code;
  } catch (const std::bad_alloc&) {
    return ERROR_OUTOFMEMORY;
  } catch (...) {
    return ERROR_INTERNAL_ERROR;
  }
}
}  // namespace detail

// Runs an API entry's body and returns its result, or `failure` with the last error set when
// the body refuses or fails. A body may also return a Result: a failed one is the entry's
// failure with its code, without unwinding (outcomes that callers meet in their normal course,
// such as the end of a listing or a file that is not there, where throwing would cost many times
// the call itself). Without a current device the call fails at once.
template <typename R, typename Body>
R Guarded(R failure, Body&& body) {
  device::Device* device = device::Device::CurrentOrNull();
  if (!device) return failure;
  CodeScaleScope device_code(1);  // the body is the device's code, in the screen's pixels
  try {
    if constexpr (IsResult<std::decay_t<decltype(body())>>::value) {
      auto result = body();
      if (result) return static_cast<R>(result.value());
      device->kernel().set_last_error(result.error());
      return failure;
    } else {
      return static_cast<R>(body());
    }
  } catch (...) {
    device->kernel().set_last_error(detail::ErrorOf(std::current_exception()));
    return failure;
  }
}

// The same for an entry that returns nothing.
template <typename Body>
void Guarded(Body&& body) {
  device::Device* device = device::Device::CurrentOrNull();
  if (!device) return;
  CodeScaleScope device_code(1);
  try {
    body();
  } catch (...) {
    device->kernel().set_last_error(detail::ErrorOf(std::current_exception()));
  }
}

// Runs an API entry that answers with an error code (ERROR_SUCCESS or the platform's code) and
// leaves the last error alone: the body's code, or the code of what it refused or failed.
template <typename Body>
LONG GuardedCode(Body&& body) {
  if (!device::Device::CurrentOrNull()) return ERROR_INVALID_FUNCTION;
  CodeScaleScope device_code(1);
  try {
    return static_cast<LONG>(body());
  } catch (...) {
    return static_cast<LONG>(detail::ErrorOf(std::current_exception()));
  }
}

}  // namespace kernel
