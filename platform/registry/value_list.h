// A key's values in the order they were first set, found by their case-folded names in constant
// time, so that reading a key with tens of thousands of values stays linear in its size.
#pragma once
#include <cstdint>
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
  std::vector<Value> values_;
  std::unordered_map<std::u16string, size_t> position_by_folded_name_;
};

}  // namespace reg
