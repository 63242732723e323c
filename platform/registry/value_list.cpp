/*
 * Keeps a key's values in insertion order and finds them by name regardless of case, by a linear
 * scan while the list is small and through a hash index of folded names once it grows. Removing
 * from the middle of an indexed list does not move later values: it marks a hole, and a Fenwick
 * tree of live counts per slot turns live positions into slots and back. Holes are compacted
 * before any insertion or append, so new values and Insert positions always see a list without
 * holes, and the index then maps each folded name to its slot.
 */
#include "registry/value_list.h"

#include "kernel/text.h"
#include "registry/key_tree.h"

namespace reg {

// With an index the result is a slot, possibly past holes; without one there are no holes, so slot
// and position coincide.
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
  // An index is built once and kept even if the list later shrinks below the threshold.
  if (index_ || values_.size() <= kSearchedInPlace) return;
  index_ = std::make_unique<Index>();
  index_->reserve(values_.size());
  for (size_t i = 0; i < values_.size(); ++i) index_->emplace(FoldName(values_[i].name), i);
}

void ValueList::ShiftPositions(size_t from, int by) {
  // Appending at the end moves no existing value, so nothing is shifted.
  if (!index_ || from >= values_.size()) return;
  for (auto& [folded, at] : *index_)
    if (at >= from) at = static_cast<size_t>(static_cast<ptrdiff_t>(at) + by);
}

// Example: four slots with slot 1 a hole give the tree {1,1,1,3}; for position 1 the search skips
// step 4 (3 is not below 2), takes step 2 (slot 2, rest 1), rejects step 1, and returns slot 2,
// the second live one.
size_t ValueList::SlotOf(size_t position) const {
  if (!holes_) return position;
  // The lowest slot with position + 1 live slots up to it, found down the tree.
  size_t slot = 0;
  size_t rest = position + 1;
  size_t step = 1;
  while (step * 2 <= holes_->tree.size()) step *= 2;
  for (; step; step /= 2) {
    if (slot + step <= holes_->tree.size() && holes_->tree[slot + step - 1] < rest) {
      slot += step;
      rest -= holes_->tree[slot - 1];
    }
  }
  return slot;
}

size_t ValueList::PositionOfSlot(size_t slot) const {
  if (!holes_) return slot;
  size_t live_before = 0;
  // Sums the tree's live counts of all slots below slot: for slot 2 in the example above, tree[1]
  // alone gives 1.
  for (size_t i = slot; i > 0; i -= i & (~i + 1)) live_before += holes_->tree[i - 1];
  return live_before;
}

void ValueList::CountSlot(size_t slot, int by) {
  // Adds by to every tree node whose range covers slot.
  for (size_t i = slot + 1; i <= holes_->tree.size(); i += i & (~i + 1))
    holes_->tree[i - 1] = static_cast<size_t>(static_cast<ptrdiff_t>(holes_->tree[i - 1]) + by);
}

void ValueList::CloseHoles() {
  if (!holes_) return;
  size_t kept = 0;
  for (size_t slot = 0; slot < values_.size(); ++slot) {
    if (holes_->at[slot]) continue;
    // Moves live values down in order, so the list keeps the order its positions had.
    if (kept != slot) values_[kept] = std::move(values_[slot]);  // never onto itself
    ++kept;
  }
  values_.resize(kept);
  holes_.reset();
  // Every slot has changed to its new position, so each surviving name is mapped again.
  if (index_)
    for (size_t i = 0; i < values_.size(); ++i) (*index_)[FoldName(values_[i].name)] = i;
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
  // A new slot joins the holes' count: closing them first keeps the tree a whole one.
  CloseHoles();
  if (index_) index_->emplace(FoldName(name), values_.size());
  values_.push_back(Value{std::u16string(name), type, std::move(data)});
  IndexIfLarge();
  return values_.back();
}

std::optional<ValueList::Removed> ValueList::Remove(std::u16string_view name) {
  std::optional<size_t> slot = PositionOf(name);
  if (!slot) return std::nullopt;
  // The position returned counts only live values before the slot, which is what Insert takes to
  // put the value back.
  Removed removed{PositionOfSlot(*slot), std::move(values_[*slot])};
  if (!index_ || *slot + 1 == values_.size()) {
    // A small key, or its last value (as undoing an append removes it): nothing moves.
    if (index_) index_->erase(FoldName(name));
    values_.erase(values_.begin() + static_cast<ptrdiff_t>(*slot));
    if (holes_) {
      holes_->at.resize(values_.size());
      holes_->tree.resize(values_.size());  // a Fenwick tree's prefix stays valid when cut
    }
    return removed;
  }
  index_->erase(FoldName(name));
  if (!holes_) {
    holes_ = std::make_unique<Holes>();
    holes_->at.assign(values_.size(), false);
    holes_->tree.assign(values_.size(), 0);
    // Builds the tree in linear time: each slot counts 1, and every node passes its total to its
    // Fenwick parent.
    for (size_t i = 1; i <= values_.size(); ++i) {
      holes_->tree[i - 1] += 1;
      size_t parent = i + (i & (~i + 1));
      if (parent <= values_.size()) holes_->tree[parent - 1] += holes_->tree[i - 1];
    }
  }
  holes_->at[*slot] = true;
  ++holes_->count;
  CountSlot(*slot, -1);
  // Once holes outnumber live values, compacting costs less than carrying them.
  if (holes_->count > size()) CloseHoles();
  return removed;
}

void ValueList::Insert(size_t position, Value value) {
  // Compacting first makes position a slot, so the index can be shifted and the vector inserted
  // directly.
  CloseHoles();
  ShiftPositions(position, +1);
  if (index_) index_->emplace(FoldName(value.name), position);
  values_.insert(values_.begin() + static_cast<ptrdiff_t>(position), std::move(value));
  IndexIfLarge();
}

void ValueList::Clear() {
  values_.clear();
  index_.reset();
  holes_.reset();
}

}  // namespace reg
