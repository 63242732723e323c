// Local memory of the calling process.
#include "device/device.h"
#include "kernel/api_guard.h"
#include "kernel/kernel.h"

namespace {

kernel::Kernel& MemoryKernel() {
  return device::Device::Current().kernel();
}

// These are the flags LocalReAlloc accepts; LocalAlloc accepts only LMEM_ZEROINIT.
constexpr UINT kKnownFlags = LMEM_MOVEABLE | LMEM_ZEROINIT;

}  // namespace

HLOCAL LocalAlloc(UINT flags, UINT bytes) {
  return kernel::Guarded<HLOCAL>(NULL, [&]() -> HLOCAL {
    // The device's LocalAlloc hands out fixed blocks only.
    if (flags & ~static_cast<UINT>(LMEM_ZEROINIT)) kernel::Refuse(ERROR_INVALID_PARAMETER);
    // The heap records the block under the calling process's pid.
    void* block =
        MemoryKernel().heap().Allocate(MemoryKernel().CurrentPid(), bytes, flags & LMEM_ZEROINIT);
    if (!block) kernel::Refuse(ERROR_NOT_ENOUGH_MEMORY);
    return block;
  });
}

HLOCAL LocalReAlloc(HLOCAL memory, UINT bytes, UINT flags) {
  return kernel::Guarded<HLOCAL>(NULL, [&]() -> HLOCAL {
    if (flags & ~kKnownFlags) kernel::Refuse(ERROR_INVALID_PARAMETER);
    size_t size = 0;
    // This is checked before resizing so that an unlisted pointer reports ERROR_INVALID_HANDLE.
    // Any null from Resize after this, including a block that must grow without LMEM_MOVEABLE,
    // reports ERROR_NOT_ENOUGH_MEMORY.
    if (!memory || !MemoryKernel().heap().SizeOf(memory, &size))
      kernel::Refuse(ERROR_INVALID_HANDLE);
    void* block =
        MemoryKernel().heap().Resize(memory, bytes, flags & LMEM_ZEROINIT, flags & LMEM_MOVEABLE);
    if (!block) kernel::Refuse(ERROR_NOT_ENOUGH_MEMORY);
    return block;
  });
}

// Fails by giving the block back.
HLOCAL LocalFree(HLOCAL memory) {
  return kernel::Guarded<HLOCAL>(memory, [&]() -> HLOCAL {
    // Freeing null succeeds and returns NULL without touching the heap.
    if (memory && !MemoryKernel().heap().Free(memory)) kernel::Refuse(ERROR_INVALID_HANDLE);
    return NULL;
  });
}

UINT LocalSize(HLOCAL memory) {
  return kernel::Guarded<UINT>(0, [&]() -> UINT {
    size_t size = 0;
    // A null or unlisted pointer returns 0 with ERROR_INVALID_HANDLE; a zero-byte block also
    // returns 0 but without an error.
    if (!memory || !MemoryKernel().heap().SizeOf(memory, &size))
      kernel::Refuse(ERROR_INVALID_HANDLE);
    return static_cast<UINT>(size);
  });
}
