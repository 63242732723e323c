// A key's values in the order they were first set. A key with many values finds them through an
// index of their case-folded names, so that reading a key with tens of thousands of values stays
// linear in its size; a key with a few values (most keys) is searched in place, to save memory.
// Removing a value from an indexed key leaves a hole where it stood, counted in a Fenwick tree,
// so that removing every value of a large key one by one stays linear too; the holes are closed
// once they outnumber the values.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <windows.h>

namespace reg {

struct Value {
  std::u16string name;  // empty: the key's default value
  DWORD type = REG_NONE;
  std::vector<uint8_t> data;
};

class ValueList {
 public:
  // Keys with more values than this keep an index of their names.
  static constexpr size_t kSearchedInPlace = 8;

  // The value with this name, ignoring case, or null. Its name must not be changed through the
  // pointer, as the index is kept by name.
  Value* Find(std::u16string_view name);
  const Value* Find(std::u16string_view name) const;
  // Replaces the type and data of the value with this name where it stands (keeping the case of
  // its name), or appends a new value.
  Value& Set(std::u16string_view name, DWORD type, std::vector<uint8_t> data);
  // A removed value and the position it held.
  struct Removed {
    size_t position;
    Value value;
  };
  // Takes the value with this name out; the values after it move up one place.
  std::optional<Removed> Remove(std::u16string_view name);
  // Puts a value back at a position, as undoing Remove does; no value of its name may exist.
  void Insert(size_t position, Value value);
  void Clear();

  size_t size() const { return values_.size() - (holes_ ? holes_->count : 0); }
  bool empty() const { return size() == 0; }
  const Value& operator[](size_t position) const { return values_[SlotOf(position)]; }

  // Walks the values in order, past the holes.
  class Iterator {
   public:
    Iterator(const ValueList& list, size_t slot) : list_(&list), slot_(slot) { SkipHoles(); }
    const Value& operator*() const { return list_->values_[slot_]; }
    const Value* operator->() const { return &list_->values_[slot_]; }
    Iterator& operator++() {
      ++slot_;
      SkipHoles();
      return *this;
    }
    bool operator==(const Iterator& other) const { return slot_ == other.slot_; }

   private:
    void SkipHoles() {
      while (list_->holes_ && slot_ < list_->values_.size() && list_->holes_->at[slot_]) ++slot_;
    }
    const ValueList* list_;
    size_t slot_;
  };
  Iterator begin() const { return Iterator(*this, 0); }
  Iterator end() const { return Iterator(*this, values_.size()); }

 private:
  using Index = std::unordered_map<std::u16string, size_t>;

  std::optional<size_t> PositionOf(std::u16string_view name) const;
  // Builds the index once the values outgrow the search in place.
  void IndexIfLarge();
  // Moves the indexed positions from `from` on by one place up (-1) or down (+1).
  void ShiftPositions(size_t from, int by);

  // The slot of the value at a position, and the position of the value in a slot.
  size_t SlotOf(size_t position) const;
  size_t PositionOfSlot(size_t slot) const;
  void CountSlot(size_t slot, int by);
  void CloseHoles();

  std::vector<Value> values_;     // slots: values, and holes while holes_ > 0
  std::unique_ptr<Index> index_;  // null while the values are few; folded name -> slot
  // Made only while there are holes, so that the many small keys pay one pointer for them.
  struct Holes {
    size_t count = 0;
    std::vector<bool> at;      // per slot
    std::vector<size_t> tree;  // Fenwick tree of the live slots
  };
  std::unique_ptr<Holes> holes_;
};

}  // namespace reg
