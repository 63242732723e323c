/*
 * Records each block taken from malloc, calloc or realloc in one map, keyed by its start address
 * and holding the owner's pid and the size asked for, all behind one mutex. Every call except
 * Allocate looks the pointer up first, so only listed start addresses are freed, resized or
 * measured. ReleaseAllOf and the destructor free whatever is still listed.
 */
#include "kernel/local_heap.h"

#include <cstdlib>
#include <cstring>

namespace kernel {

LocalHeap::~LocalHeap() {
  for (auto& [block, info] : blocks_) std::free(const_cast<void*>(block));
}

void* LocalHeap::Allocate(uint32_t pid, size_t bytes, bool zero) {
  // A block of no bytes is still a distinct block that can be freed.
  void* block = zero ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
  // Memory is taken before the lock, so only the map insert is serialized, and a failed allocation
  // leaves the map untouched.
  if (!block) return nullptr;
  std::lock_guard lock(mutex_);
  blocks_[block] = {pid, bytes};
  return block;
}

bool LocalHeap::Free(void* block) {
  std::lock_guard lock(mutex_);
  auto it = blocks_.find(block);
  if (it == blocks_.end()) return false;
  blocks_.erase(it);
  std::free(block);
  return true;
}

void* LocalHeap::Resize(void* block, size_t bytes, bool zero, bool may_move) {
  std::lock_guard lock(mutex_);
  auto it = blocks_.find(block);
  if (it == blocks_.end()) return nullptr;
  // This is a copy because the entry is erased below once the block has moved.
  Block info = it->second;
  if (!may_move) {
    // Shrinking keeps the block where it is; growing in place is never promised.
    if (bytes > info.bytes) return nullptr;
    it->second.bytes = bytes;
    return block;
  }
  void* moved = std::realloc(block, bytes ? bytes : 1);
  if (!moved) return nullptr;
  // Only the grown tail is cleared: growing 16 bytes to 24 zeroes bytes 16 to 23.
  if (zero && bytes > info.bytes)
    std::memset(static_cast<char*>(moved) + info.bytes, 0, bytes - info.bytes);
  // The entry is re-keyed even when realloc kept the address; a failed realloc above leaves the
  // old block listed and usable.
  blocks_.erase(it);
  blocks_[moved] = {info.pid, bytes};
  return moved;
}

bool LocalHeap::SizeOf(const void* block, size_t* bytes) const {
  std::lock_guard lock(mutex_);
  auto it = blocks_.find(block);
  if (it == blocks_.end()) return false;
  *bytes = it->second.bytes;
  return true;
}

void LocalHeap::ReleaseAllOf(uint32_t pid) {
  std::lock_guard lock(mutex_);
  for (auto it = blocks_.begin(); it != blocks_.end();) {
    if (it->second.pid == pid) {
      std::free(const_cast<void*>(it->first));
      it = blocks_.erase(it);
    } else {
      ++it;
    }
  }
}

size_t LocalHeap::BlocksOf(uint32_t pid) const {
  return UsageOf(pid).blocks;
}

LocalHeap::Usage LocalHeap::UsageOf(uint32_t pid) const {
  std::lock_guard lock(mutex_);
  Usage usage;
  for (const auto& [block, info] : blocks_) {
    if (info.pid != pid) continue;
    usage.bytes += info.bytes;
    ++usage.blocks;
  }
  return usage;
}

}  // namespace kernel
