#include "registry/registry.h"

#include <cstdio>
#include <optional>

#include "kernel/kernel.h"
#include "registry/registry_file.h"
#include "storage/host_file.h"

namespace reg {

Registry::Registry(kernel::Kernel& kernel, const std::filesystem::path& image, bool write_through)
    : kernel_(kernel), write_through_(write_through) {
  if (!image.empty()) file_path_ = image / "registry.reg";
  // Every program waits for input again: what they changed since is one group.
  settled_hook_ = kernel_.settled_hooks().Add([this] { Commit(false); });
}

// The device goes down in good order: the open group is committed.
Registry::~Registry() {
  kernel_.settled_hooks().Remove(settled_hook_);
  CommitAtEnd();
}

const std::filesystem::path& Registry::FilePath() const {
  return file_path_;
}

void Registry::Load() {
  CommitAtEnd();
  loaded_ = true;
  appendable_ = false;
  group_open_ = false;
  journal_.Close();
  unread_.reset();
  refusal_.reset();
  tree_.Clear();
  if (!FilePath().empty()) ReadFile(FilePath());
}

void Registry::ReadFile(const std::filesystem::path& path) {
  RegistryFileParser parser(tree_);
  uintmax_t size = 0;
  storage::HostRead read = storage::ReadRegularFileInPieces(path, [&](std::string_view piece) {
    parser.Feed(piece);
    size += piece.size();
  });
  if (read.outcome != storage::HostRead::Outcome::Read) {
    tree_.Clear();
    if (read.outcome == storage::HostRead::Outcome::Unreadable) {
      refusal_ = path.string() + " " + read.reason;
      fprintf(stderr,
              "registry: %s; it is left as it is, and the registry lives in memory only: no "
              "change is saved\n",
              refusal_->c_str());
    }
    return;
  }
  ParseResult result = parser.Finish();
  file_size_ = rewrite_size_ = size;
  // Only a file not read in full is held whole in memory, to be kept aside before the first
  // write; if it cannot be read again, nothing is written over it.
  if (size == 0 || result.lines_skipped > 0)
    unread_ = UnreadFile{storage::ReadHostFile(path), result.lines_skipped};
  // Appending goes on only behind a whole, marked UTF-8 file read in full that ends outside a
  // group; anything else is rewritten first (so a file kept aside reads in full from then on).
  bool utf8 =
      result.encoding == FileEncoding::Utf8 || result.encoding == FileEncoding::Utf8WithMark;
  appendable_ = result.journal && result.complete && result.torn_groups == 0 && utf8 && !unread_;
}

void Registry::EnsureLoaded() {
  if (!loaded_) Load();
}

KeyTree& Registry::tree() {
  EnsureLoaded();
  return tree_;
}

LONG Registry::CreateKey(Key& base, const std::vector<std::u16string>& path, Key** key,
                         DWORD* disposition) {
  EnsureLoaded();
  Key* found = tree_.Find(base, path);
  Key* created = nullptr;
  if (!found) {
    if (!PrepareChange()) return ERROR_CANTWRITE;
    found = tree_.FindOrCreate(base, path, &created);
    if (!Record([&] { return FormatKeyChange(*found); })) {
      tree_.Detach(*created);
      return ERROR_CANTWRITE;
    }
  }
  *key = found;
  *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return ERROR_SUCCESS;
}

LONG Registry::SetValue(Key& key, std::u16string_view name, DWORD type, std::vector<uint8_t> data) {
  EnsureLoaded();
  Value* existing = key.FindValue(name);
  if (existing && existing->type == type && existing->data == data) return ERROR_SUCCESS;
  if (!PrepareChange()) return ERROR_CANTWRITE;
  std::optional<Value> old;
  if (existing) old = *existing;
  const Value& value = key.values.Set(name, type, std::move(data));
  if (Record([&] { return FormatValueChange(key, value); })) return ERROR_SUCCESS;
  if (old)
    key.values.Set(name, old->type, std::move(old->data));
  else
    key.values.Remove(name);
  return ERROR_CANTWRITE;
}

LONG Registry::DeleteValue(Key& key, std::u16string_view name) {
  EnsureLoaded();
  if (!key.FindValue(name)) return ERROR_FILE_NOT_FOUND;
  if (!PrepareChange()) return ERROR_CANTWRITE;
  std::optional<ValueList::Removed> removed = key.values.Remove(name);
  if (Record([&] { return FormatValueDeletion(key, removed->value.name); })) return ERROR_SUCCESS;
  key.values.Insert(removed->position, std::move(removed->value));
  return ERROR_CANTWRITE;
}

LONG Registry::DeleteKey(Key& key) {
  EnsureLoaded();
  if (!key.parent) return ERROR_ACCESS_DENIED;
  if (!PrepareChange()) return ERROR_CANTWRITE;
  // Formatted while the key is still in the tree.
  std::string change = WritesThrough() ? FormatKeyDeletion(key) : std::string();
  std::unique_ptr<Key> removed = tree_.Detach(key);
  if (Record([&] { return change; })) return ERROR_SUCCESS;
  tree_.Attach(std::move(removed));
  return ERROR_CANTWRITE;
}

}  // namespace reg
