// Local memory of the calling process.
#include "device/device.h"
#include "kernel/kernel.h"

namespace {

kernel::Kernel& Kern() {
  return device::Device::Current().kernel();
}

constexpr UINT kKnownFlags = LMEM_MOVEABLE | LMEM_ZEROINIT;

}  // namespace

HLOCAL LocalAlloc(UINT flags, UINT bytes) {
  // The device's LocalAlloc hands out fixed blocks only.
  if (flags & ~static_cast<UINT>(LMEM_ZEROINIT)) {
    Kern().set_last_error(ERROR_INVALID_PARAMETER);
    return NULL;
  }
  void* block = Kern().heap().Allocate(Kern().CurrentPid(), bytes, flags & LMEM_ZEROINIT);
  if (!block) Kern().set_last_error(ERROR_NOT_ENOUGH_MEMORY);
  return block;
}

HLOCAL LocalReAlloc(HLOCAL memory, UINT bytes, UINT flags) {
  if (flags & ~kKnownFlags) {
    Kern().set_last_error(ERROR_INVALID_PARAMETER);
    return NULL;
  }
  size_t size = 0;
  if (!memory || !Kern().heap().SizeOf(memory, &size)) {
    Kern().set_last_error(ERROR_INVALID_HANDLE);
    return NULL;
  }
  void* block = Kern().heap().Resize(memory, bytes, flags & LMEM_ZEROINIT, flags & LMEM_MOVEABLE);
  if (!block) Kern().set_last_error(ERROR_NOT_ENOUGH_MEMORY);
  return block;
}

HLOCAL LocalFree(HLOCAL memory) {
  if (!memory) return NULL;
  if (Kern().heap().Free(memory)) return NULL;
  Kern().set_last_error(ERROR_INVALID_HANDLE);
  return memory;
}

UINT LocalSize(HLOCAL memory) {
  size_t size = 0;
  if (!memory || !Kern().heap().SizeOf(memory, &size)) {
    Kern().set_last_error(ERROR_INVALID_HANDLE);
    return 0;
  }
  return static_cast<UINT>(size);
}
