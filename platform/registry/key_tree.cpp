/*
 * Holds the registry's key tree. Each key owns its children in a map keyed by views of the
 * children's own names, ordered by ASCII case folding. KeyTree gives ids only when needed and
 * indexes keys by them, so a handle reaches its key without walking a path. Paths are split at
 * backslashes while the tree is walked, and FindPath remembers its last result by ids. Detach and
 * Attach move a subtree out of the tree and back in, taking its ids out of the index and putting
 * them back. TextBytes and TextOf convert between text and the little-endian bytes of a REG_SZ
 * value.
 */
#include "registry/key_tree.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "kernel/text.h"

namespace reg {

namespace {

constexpr const char16_t* kRootNames[KeyTree::kRootCount] = {
    u"HKEY_CLASSES_ROOT", u"HKEY_CURRENT_USER", u"HKEY_LOCAL_MACHINE", u"HKEY_USERS"};
constexpr const char16_t* kRootShortNames[KeyTree::kRootCount] = {u"HKCR", u"HKCU", u"HKLM",
                                                                  u"HKU"};

// kernel::FoldCase, written here so that the comparison of every step down a map inlines it.
char16_t FoldAscii(char16_t c) {
  // Only A to Z fold, by 32 ('A' 0x41 to 'a' 0x61); every other unit compares as it is.
  return (c >= u'A' && c <= u'Z') ? c + 32 : c;
}

bool IsSurrogate(char16_t c) {
  return c >= 0xD800 && c < 0xE000;
}

// Calls visit with each name of a sub-key path in turn (empty components skipped) while it
// returns true; false when a visit returned false.
template <typename Visit>
bool ForEachKeyName(std::u16string_view path, Visit visit) {
  size_t start = 0;
  // A trailing backslash leaves start at path.size(), giving one empty part that is skipped.
  // "A\\\\B" visits "A" then "B", and an empty path visits nothing.
  while (start <= path.size()) {
    size_t end = std::min(path.find(u'\\', start), path.size());
    std::u16string_view part = path.substr(start, end - start);
    if (!part.empty() && !visit(part)) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

std::u16string FoldName(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& c : folded) c = kernel::FoldCase(c);
  return folded;
}

bool FoldedLess::operator()(std::u16string_view a, std::u16string_view b) const {
  size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    // Units that differ only in ASCII case tie, so "Apps" and "APPS" name the same key; only
    // length then orders a name after its own prefix.
    if (a[i] == b[i]) continue;
    char16_t fa = FoldAscii(a[i]);
    char16_t fb = FoldAscii(b[i]);
    if (fa != fb) return fa < fb;
  }
  return a.size() < b.size();
}

Key* Key::FindChild(std::u16string_view child_name) const {
  auto it = children.find(child_name);
  return it == children.end() ? nullptr : it->second.get();
}

std::u16string Key::Path() const {
  size_t length = name.size();
  // Sums each name plus one separator per ancestor, so the path is allocated once.
  for (const Key* k = parent; k; k = k->parent) length += k->name.size() + 1;
  // Filled from the end, the key's own name last.
  std::u16string path(length, u'\\');
  size_t end = length;
  for (const Key* k = this; k; k = k->parent) {
    end -= k->name.size();
    std::copy(k->name.begin(), k->name.end(), path.begin() + static_cast<ptrdiff_t>(end));
    // Each separator is the fill character left in place. For "HKEY_LOCAL_MACHINE\SOFTWARE"
    // (length 27), "SOFTWARE" lands at 19, the backslash stays at 18, and the root's name at 0.
    if (end > 0) --end;
  }
  return path;
}

bool IsValidKeyName(std::u16string_view name) {
  if (name.empty() || name.size() > 255) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    char16_t c = name[i];
    if (c < 0x20 || c == 0x7F || c == u'\\') return false;
    if (c >= 0xD800 && c < 0xDC00) {  // a high surrogate needs its low half next
      if (i + 1 >= name.size() || name[i + 1] < 0xDC00 || name[i + 1] >= 0xE000) return false;
      ++i;
    } else if (IsSurrogate(c)) {
      return false;
    }
  }
  return true;
}

bool IsValidKeyPath(std::u16string_view path) {
  return ForEachKeyName(path, IsValidKeyName);
}

std::optional<std::vector<std::u16string>> SplitKeyPath(std::u16string_view path) {
  std::vector<std::u16string> parts;
  bool valid = ForEachKeyName(path, [&](std::u16string_view part) {
    if (!IsValidKeyName(part)) return false;
    parts.emplace_back(part);
    return true;
  });
  if (!valid) return std::nullopt;
  return parts;
}

// Roots take ids 1 to 4 at once and so are always indexed; Clear keeps these ids.
KeyTree::KeyTree() {
  for (int i = 0; i < kRootCount; ++i) {
    roots_[i] = std::make_unique<Key>();
    roots_[i]->name = kRootNames[i];
    roots_[i]->id = next_id_++;
    by_id_[roots_[i]->id] = roots_[i].get();
  }
}

Key* KeyTree::Root(HKEY hkey) const {
  uintptr_t value = reinterpret_cast<uintptr_t>(hkey);
  // The four handle values from 0x80000000 map to the roots in kRootNames order; any other handle
  // gives null.
  if (value < 0x80000000u || value >= 0x80000000u + kRootCount) return nullptr;
  return roots_[value - 0x80000000u].get();
}

Key* KeyTree::RootNamed(std::u16string_view name) const {
  for (int i = 0; i < kRootCount; ++i)
    if (kernel::EqualsNoCase(name, kRootNames[i]) || kernel::EqualsNoCase(name, kRootShortNames[i]))
      return roots_[i].get();
  return nullptr;
}

Key* KeyTree::Find(Key& base, const std::vector<std::u16string>& path) const {
  Key* key = &base;
  for (const std::u16string& part : path) {
    key = key->FindChild(part);
    if (!key) return nullptr;
  }
  return key;
}

Key* KeyTree::FindPath(Key& base, std::u16string_view path) const {
  Track(base);
  // The memo holds only while ById still finds its key; a deleted key's id has left the index, so
  // the path is walked again. The path compares exactly, so a different case misses the memo but
  // is still found by the walk.
  if (last_found_.key_id != 0 && last_found_.base_id == base.id && last_found_.path == path)
    if (Key* key = ById(last_found_.key_id)) return key;
  Key* key = &base;
  bool found = ForEachKeyName(path, [&](std::u16string_view part) {
    // An invalid component stops the walk just as a missing key does.
    key = IsValidKeyName(part) ? key->FindChild(part) : nullptr;
    return key != nullptr;
  });
  // A failed lookup leaves the earlier memo as it was.
  if (!found) return nullptr;
  last_found_.base_id = base.id;
  last_found_.path.assign(path);
  last_found_.key_id = Track(*key);
  return key;
}

Key* KeyTree::FindOrCreatePath(Key& base, std::u16string_view path, Key** created) {
  *created = nullptr;
  // Validating the whole path first means a bad later component creates nothing.
  if (!IsValidKeyPath(path)) return nullptr;
  Key* key = &base;
  ForEachKeyName(path, [&](std::u16string_view part) {
    key = FindOrAddChild(*key, part, created);
    return true;
  });
  return key;
}

Key* KeyTree::ById(uint64_t id) const {
  auto it = by_id_.find(id);
  return it == by_id_.end() ? nullptr : it->second;
}

uint64_t KeyTree::Track(Key& key) const {
  // Id 0 means untracked; next_id_ only grows, so an id is never given twice.
  if (key.id == 0) {
    key.id = next_id_++;
    by_id_[key.id] = &key;
  }
  return key.id;
}

void KeyTree::Register(Key& key) {
  // Only keys that already had ids enter the index again; the others wait for Track.
  if (key.id != 0) by_id_[key.id] = &key;
  for (auto& [name, child] : key.children) Register(*child);
}

void KeyTree::Forget(const Key& key) {
  if (key.id != 0) by_id_.erase(key.id);
  for (const auto& [name, child] : key.children) Forget(*child);
}

Key* KeyTree::FindOrCreate(Key& base, const std::vector<std::u16string>& path, Key** created) {
  *created = nullptr;
  Key* key = &base;
  for (const std::u16string& part : path) key = FindOrAddChild(*key, part, created);
  return key;
}

Key* KeyTree::FindOrAddChild(Key& key, std::u16string_view name, Key** created) {
  // One step down the map finds the child or the place of a new one.
  auto at = key.children.lower_bound(name);
  // lower_bound gives the first name not less than name; that name is equal under folding when
  // name is not less than it either.
  if (at != key.children.end() && !key.children.key_comp()(name, at->first))
    return at->second.get();
  auto child = std::make_unique<Key>();
  child->name = std::u16string(name);
  child->parent = &key;
  Key* raw = child.get();
  // The map's key views the name stored in the heap-allocated child, so it stays valid while the
  // child is in the map. The hint inserts the child without a second search.
  key.children.emplace_hint(at, std::u16string_view(raw->name), std::move(child));
  // Only the first key made is reported: the top of the newly made chain.
  if (!*created) *created = raw;
  return raw;
}

// Expects a key in the tree with a parent. Forget takes its whole subtree's ids out of the index,
// so ById and the FindPath memo miss them while it is detached.
std::unique_ptr<Key> KeyTree::Detach(Key& key) {
  Key* parent = key.parent;
  auto it = parent->children.find(key.name);
  std::unique_ptr<Key> owned = std::move(it->second);
  parent->children.erase(it);
  Forget(*owned);
  return owned;
}

// Expects a key from Detach whose parent pointer still leads to a key in the tree; its ids are
// indexed again, so open handles find it once more.
void KeyTree::Attach(std::unique_ptr<Key> key) {
  Key* parent = key->parent;
  std::u16string_view name = key->name;  // stays where it is: the key keeps its place in memory
  Register(*key);
  parent->children.emplace(name, std::move(key));
}

// Keeps the root objects and their ids and drops every other key. next_id_ is not reset, so no id
// comes back, and the FindPath memo then misses because its key's id is gone.
void KeyTree::Clear() {
  for (auto& root : roots_) {
    root->values.Clear();
    root->children.clear();
  }
  by_id_.clear();
  for (auto& root : roots_) by_id_[root->id] = root.get();
}

std::vector<uint8_t> TextBytes(std::u16string_view text) {
  // Two bytes per unit plus two zero bytes: "ab" gives 61 00 62 00 00 00.
  std::vector<uint8_t> bytes((text.size() + 1) * 2);  // the terminator's two zeros included
  if constexpr (std::endian::native == std::endian::little) {
    // The units lie in memory as the registry stores them: copied at once.
    if (!text.empty()) std::memcpy(bytes.data(), text.data(), text.size() * 2);
  } else {
    // Writes each unit low byte first, so the bytes match those of a little-endian host.
    for (size_t i = 0; i < text.size(); ++i) {
      bytes[2 * i] = static_cast<uint8_t>(text[i] & 0xFF);
      bytes[2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
    }
  }
  return bytes;
}

std::u16string TextOf(const std::vector<uint8_t>& data) {
  std::u16string text;
  // An odd trailing byte is ignored, and the first zero unit ends the text even when bytes follow
  // it.
  for (size_t i = 0; i + 1 < data.size(); i += 2) {
    char16_t c = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    if (c == 0) break;
    text += c;
  }
  return text;
}

}  // namespace reg
