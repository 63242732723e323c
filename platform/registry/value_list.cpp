#include "registry/value_list.h"

#include "registry/key_tree.h"

namespace reg {

Value* ValueList::Find(std::u16string_view name) {
  auto it = position_by_folded_name_.find(FoldName(name));
  return it == position_by_folded_name_.end() ? nullptr : &values_[it->second];
}

const Value* ValueList::Find(std::u16string_view name) const {
  return const_cast<ValueList*>(this)->Find(name);
}

Value& ValueList::Set(std::u16string_view name, DWORD type, std::vector<uint8_t> data) {
  auto [it, added] = position_by_folded_name_.try_emplace(FoldName(name), values_.size());
  if (added) return values_.emplace_back(Value{std::u16string(name), type, std::move(data)});
  Value& value = values_[it->second];
  value.type = type;
  value.data = std::move(data);
  return value;
}

std::optional<ValueList::Removed> ValueList::Remove(std::u16string_view name) {
  auto it = position_by_folded_name_.find(FoldName(name));
  if (it == position_by_folded_name_.end()) return std::nullopt;
  size_t position = it->second;
  position_by_folded_name_.erase(it);
  Removed removed{position, std::move(values_[position])};
  values_.erase(values_.begin() + static_cast<ptrdiff_t>(position));
  // Removing the last value, as undoing an append does, moves nothing.
  if (position < values_.size())
    for (auto& [folded, at] : position_by_folded_name_)
      if (at > position) --at;
  return removed;
}

void ValueList::Insert(size_t position, Value value) {
  if (position < values_.size())
    for (auto& [folded, at] : position_by_folded_name_)
      if (at >= position) ++at;
  position_by_folded_name_.emplace(FoldName(value.name), position);
  values_.insert(values_.begin() + static_cast<ptrdiff_t>(position), std::move(value));
}

void ValueList::Clear() {
  values_.clear();
  position_by_folded_name_.clear();
}

}  // namespace reg
