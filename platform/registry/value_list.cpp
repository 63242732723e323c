#include "registry/value_list.h"

#include "kernel/text.h"
#include "registry/key_tree.h"

namespace reg {

std::optional<size_t> ValueList::PositionOf(std::u16string_view name) const {
  if (index_) {
    auto it = index_->find(FoldName(name));
    if (it == index_->end()) return std::nullopt;
    return it->second;
  }
  for (size_t i = 0; i < values_.size(); ++i)
    if (kernel::EqualsNoCase(values_[i].name, name)) return i;
  return std::nullopt;
}

void ValueList::IndexIfLarge() {
  if (index_ || values_.size() <= kSearchedInPlace) return;
  index_ = std::make_unique<Index>();
  index_->reserve(values_.size());
  for (size_t i = 0; i < values_.size(); ++i) index_->emplace(FoldName(values_[i].name), i);
}

void ValueList::ShiftPositions(size_t from, int by) {
  if (!index_ || from >= values_.size()) return;
  for (auto& [folded, at] : *index_)
    if (at >= from) at = static_cast<size_t>(static_cast<ptrdiff_t>(at) + by);
}

Value* ValueList::Find(std::u16string_view name) {
  std::optional<size_t> position = PositionOf(name);
  return position ? &values_[*position] : nullptr;
}

const Value* ValueList::Find(std::u16string_view name) const {
  return const_cast<ValueList*>(this)->Find(name);
}

Value& ValueList::Set(std::u16string_view name, DWORD type, std::vector<uint8_t> data) {
  if (std::optional<size_t> position = PositionOf(name)) {
    Value& value = values_[*position];
    value.type = type;
    value.data = std::move(data);
    return value;
  }
  if (index_) index_->emplace(FoldName(name), values_.size());
  values_.push_back(Value{std::u16string(name), type, std::move(data)});
  IndexIfLarge();
  return values_.back();
}

std::optional<ValueList::Removed> ValueList::Remove(std::u16string_view name) {
  std::optional<size_t> position = PositionOf(name);
  if (!position) return std::nullopt;
  if (index_) index_->erase(FoldName(name));
  // Removing the last value, as undoing an append does, moves nothing.
  ShiftPositions(*position + 1, -1);
  Removed removed{*position, std::move(values_[*position])};
  values_.erase(values_.begin() + static_cast<ptrdiff_t>(*position));
  return removed;
}

void ValueList::Insert(size_t position, Value value) {
  ShiftPositions(position, +1);
  if (index_) index_->emplace(FoldName(value.name), position);
  values_.insert(values_.begin() + static_cast<ptrdiff_t>(position), std::move(value));
  IndexIfLarge();
}

void ValueList::Clear() {
  values_.clear();
  index_.reset();
}

}  // namespace reg
