// Every process's local heap: the blocks LocalAlloc hands out, each owned by the process that
// asked for it. When a process ends, however it ends, the blocks it still holds go with it, as
// the device reclaims a program's memory; a pointer that no block starts at is refused, never
// followed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>

namespace kernel {

class LocalHeap {
 public:
  LocalHeap() = default;
  ~LocalHeap();
  LocalHeap(const LocalHeap&) = delete;
  LocalHeap& operator=(const LocalHeap&) = delete;

  // A new block of the given size (zeroed when asked) owned by pid; null when out of memory.
  void* Allocate(uint32_t pid, size_t bytes, bool zero);
  // False when no block starts at the pointer.
  bool Free(void* block);
  // The block at its new size (new bytes zeroed when asked), moved only when may_move; null,
  // with the old block left as it was, when no block starts at the pointer, when it would have
  // to move and may not, or when memory runs out.
  void* Resize(void* block, size_t bytes, bool zero, bool may_move);
  // The block's size, or nothing when no block starts at the pointer.
  bool SizeOf(const void* block, size_t* bytes) const;

  // The process has ended: its blocks are released.
  void ReleaseAllOf(uint32_t pid);
  size_t BlocksOf(uint32_t pid) const;
  struct Usage {
    size_t bytes = 0;
    size_t blocks = 0;
  };
  // What a process holds now: the sizes of its blocks added up, and their number.
  Usage UsageOf(uint32_t pid) const;

 private:
  struct Block {
    uint32_t pid;
    size_t bytes;
  };
  mutable std::mutex mutex_;
  std::map<const void*, Block> blocks_;
};

}  // namespace kernel
