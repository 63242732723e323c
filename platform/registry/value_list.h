// A key's values in the order they were first set. A key with many values finds them through an
// index of their case-folded names, so that reading a key with tens of thousands of values stays
// linear in its size; a key with a few values (most keys) is searched in place, to save memory.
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

  size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }
  const Value& operator[](size_t position) const { return values_[position]; }
  std::vector<Value>::const_iterator begin() const { return values_.begin(); }
  std::vector<Value>::const_iterator end() const { return values_.end(); }

 private:
  using Index = std::unordered_map<std::u16string, size_t>;  // folded name -> position

  std::optional<size_t> PositionOf(std::u16string_view name) const;
  // Builds the index once the values outgrow the search in place.
  void IndexIfLarge();
  // Moves the indexed positions from `from` on by one place up (-1) or down (+1).
  void ShiftPositions(size_t from, int by);

  std::vector<Value> values_;
  std::unique_ptr<Index> index_;  // null while the values are few
};

}  // namespace reg
