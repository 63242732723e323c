// Checked handles: every handle the API gives out names an object in this table. A handle is
// an even 31-bit value of slot and generation, so a handle to a destroyed object (or any made-up
// value) is found stale and refused instead of reaching freed memory.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace kernel {

enum class ObjectType : uint8_t {
  Window = 1,
  DeviceContext,
  Brush,
  Pen,
  Font,
  Bitmap,
  Icon,
  Cursor,
  Menu,
  RegistryKey,
  Process,
  FindSearch,
  Module,
  Resource,
  ImageList,
  File,
};

// Base of every object a handle can name. Subsystems derive their objects from it.
struct Object {
  explicit Object(ObjectType t) : type(t) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  const ObjectType type;
  uint32_t handle = 0;  // set by the table when the object is added
  // The process the object belongs to: it goes when that process ends, however it ends. 0 for
  // the device's own objects, which live until the device goes.
  uint32_t owner = 0;
};

class HandleTable {
 public:
  // Takes ownership; returns the new handle value (never 0, bit 31 always clear).
  uint32_t Add(std::unique_ptr<Object> object);
  // The object a handle names, or null for 0, stale or foreign values.
  Object* Find(uint32_t handle) const;
  // The object if it exists and has the type T::kType, else null.
  template <class T>
  T* Get(uint32_t handle) const {
    Object* object = Find(handle);
    return object && object->type == T::kType ? static_cast<T*>(object) : nullptr;
  }
  // Destroys the object; false when the handle was already stale.
  bool Remove(uint32_t handle);
  size_t Count(ObjectType type) const;
  // Every live object, whatever its type.
  size_t CountAll() const;
  // Destroys every object a process owns (the process has ended).
  void RemoveOwnedBy(uint32_t pid);
  // Every object of a type, in the order of their slots.
  std::vector<Object*> All(ObjectType type) const;
  // The slot a handle value names: the order in which All() lists its object.
  static uint32_t SlotOf(uint32_t handle);

 private:
  struct Slot {
    std::unique_ptr<Object> object;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

// Conversions between API handle types and table values.
template <class H>
inline uint32_t ToValue(H handle) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle));
}
template <class H>
inline H FromValue(uint32_t value) {
  return reinterpret_cast<H>(static_cast<uintptr_t>(value));
}

}  // namespace kernel
