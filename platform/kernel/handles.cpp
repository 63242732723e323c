#include "kernel/handles.h"

namespace kernel {

namespace {
// value = (generation << 19 | index + 1) << 1: bit 0 stays clear (the shell's "with owned
// windows" form of a window handle sets it) and bit 31 stays clear (registry roots use it).
constexpr uint32_t kIndexBits = 19;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr uint32_t kGenerationMask = 0x7FF;

uint32_t Encode(uint32_t index, uint32_t generation) {
  return (((generation & kGenerationMask) << kIndexBits) | (index + 1)) << 1;
}
uint32_t IndexOf(uint32_t handle) {
  return ((handle >> 1) & kIndexMask) - 1;
}
}  // namespace

uint32_t HandleTable::Add(std::unique_ptr<Object> object) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.object = std::move(object);
  slot.object->handle = Encode(index, slot.generation);
  return slot.object->handle;
}

Object* HandleTable::Find(uint32_t handle) const {
  if (handle == 0 || (handle & 1) != 0 || (handle >> 31) != 0) return nullptr;
  if (((handle >> 1) & kIndexMask) == 0) return nullptr;
  uint32_t index = IndexOf(handle);
  if (index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[index];
  if (!slot.object || slot.object->handle != handle) return nullptr;
  return slot.object.get();
}

bool HandleTable::Remove(uint32_t handle) {
  if (!Find(handle)) return false;
  uint32_t index = IndexOf(handle);
  // Move the object out first: its destructor may look the table up again.
  std::unique_ptr<Object> doomed = std::move(slots_[index].object);
  slots_[index].generation = (slots_[index].generation + 1) & kGenerationMask;
  if (slots_[index].generation == 0) slots_[index].generation = 1;
  free_.push_back(index);
  doomed.reset();
  return true;
}

size_t HandleTable::Count(ObjectType type) const {
  size_t n = 0;
  for (const Slot& slot : slots_)
    if (slot.object && slot.object->type == type) ++n;
  return n;
}

size_t HandleTable::CountAll() const {
  return slots_.size() - free_.size();
}

void HandleTable::RemoveOwnedBy(uint32_t pid) {
  if (pid == 0) return;
  std::vector<uint32_t> doomed;
  for (const Slot& slot : slots_)
    if (slot.object && slot.object->owner == pid) doomed.push_back(slot.object->handle);
  // One at a time through Remove: a destructor may look the table up again.
  for (uint32_t handle : doomed) Remove(handle);
}

uint32_t HandleTable::SlotOf(uint32_t handle) {
  return IndexOf(handle);
}

std::vector<Object*> HandleTable::All(ObjectType type) const {
  std::vector<Object*> out;
  for (const Slot& slot : slots_)
    if (slot.object && slot.object->type == type) out.push_back(slot.object.get());
  return out;
}

}  // namespace kernel
