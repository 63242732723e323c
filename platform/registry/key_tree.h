// The registry's contents in memory: four root keys, each a tree of named keys holding typed
// values. Names compare case-insensitively and keep the case they were created with.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "registry/value_list.h"

namespace reg {

// The bytes of a text with its terminator, as programs store REG_SZ values.
std::vector<uint8_t> TextBytes(std::u16string_view text);
// The text stored bytes hold, up to the first terminator (or their end).
std::u16string TextOf(const std::vector<uint8_t>& data);

// Orders names as their folded forms order, folding as it compares: a name in any case finds its
// key without a folded copy being made.
struct FoldedLess {
  using is_transparent = void;
  bool operator()(std::u16string_view a, std::u16string_view b) const;
};

struct Key {
  std::u16string name;
  Key* parent = nullptr;  // null for a root
  // Unique for the registry's lifetime, so that a handle to a deleted key never reaches a
  // new key created later under the same path. Given when a handle or a lookup first needs it
  // (KeyTree::Track): 0 for the many keys no one has opened, which cost nothing in the index.
  uint64_t id = 0;
  ValueList values;  // in the order they were first set
  // Sub-keys by their own names, seen where each child keeps its name (a key is never renamed
  // and never moves in memory): lookups ignore case and enumeration is in case-insensitive
  // order, and no folded copy of a name is kept.
  std::map<std::u16string_view, std::unique_ptr<Key>, FoldedLess> children;

  Value* FindValue(std::u16string_view value_name) { return values.Find(value_name); }
  const Value* FindValue(std::u16string_view value_name) const { return values.Find(value_name); }
  Key* FindChild(std::u16string_view child_name) const;
  // The full path, root name first: "HKEY_LOCAL_MACHINE\SOFTWARE\Apps".
  std::u16string Path() const;
};

// The name with ASCII letters folded, as keys and values are compared.
std::u16string FoldName(std::u16string_view name);

// Splits a sub-key path at its backslashes; empty components (a leading, trailing or doubled
// backslash) are ignored. nullopt when a component is no valid key name.
std::optional<std::vector<std::u16string>> SplitKeyPath(std::u16string_view path);
// A key name the registry accepts: 1 to 255 units, no backslash, no control character and no
// unpaired surrogate (so that every name survives the registry file).
bool IsValidKeyName(std::u16string_view name);
// Every name of the sub-key path is valid (SplitKeyPath would split it).
bool IsValidKeyPath(std::u16string_view path);

class KeyTree {
 public:
  static constexpr int kRootCount = 4;

  KeyTree();

  // The root for one of the fixed HKEY values, or null.
  Key* Root(HKEY hkey) const;
  // The root named "HKEY_LOCAL_MACHINE" (or its short form "HKLM"), case-insensitively.
  Key* RootNamed(std::u16string_view name) const;

  Key* Find(Key& base, const std::vector<std::u16string>& path) const;
  // The key a sub-key path names below base, split as SplitKeyPath splits it; null when it does
  // not exist or a component is no valid key name. The last path found is remembered.
  Key* FindPath(Key& base, std::u16string_view path) const;
  // The key with this id while it is in the tree, else null (deleted, or never made).
  Key* ById(uint64_t id) const;
  // Gives the key its id, when it has none yet, and indexes it by it; returns the id.
  uint64_t Track(Key& key) const;
  // Finds or creates every component of path; *created is the topmost key made, or null.
  Key* FindOrCreate(Key& base, const std::vector<std::u16string>& path, Key** created);
  // The same for a sub-key path, split as SplitKeyPath splits it, without copying its names;
  // null (nothing created) when a name is not valid.
  Key* FindOrCreatePath(Key& base, std::u16string_view path, Key** created);
  std::unique_ptr<Key> Detach(Key& key);
  void Attach(std::unique_ptr<Key> key);

  // Empties every root.
  void Clear();
  const std::array<std::unique_ptr<Key>, kRootCount>& roots() const { return roots_; }

 private:
  // The child named name, added when missing; *created is set to it when it is the first made.
  Key* FindOrAddChild(Key& key, std::u16string_view name, Key** created);
  // Registers (or forgets) a key and everything below it that has an id in by_id_.
  void Register(Key& key);
  void Forget(const Key& key);

  std::array<std::unique_ptr<Key>, kRootCount> roots_;
  // Every key in the tree that has an id, so that an open handle finds its key without walking
  // its path.
  mutable std::unordered_map<uint64_t, Key*> by_id_;
  mutable uint64_t next_id_ = 1;
  // The last key FindPath found, by its base's id and the path's exact text: a program opens its
  // key again for every value it reads or writes. A key keeps its place while it is in the tree
  // (keys are never renamed or moved, and ids are never given again), so the memo holds for as
  // long as its key is found by id.
  struct FoundPath {
    uint64_t base_id = 0;
    std::u16string path;
    uint64_t key_id = 0;
  };
  mutable FoundPath last_found_;
};

}  // namespace reg
