#include "registry/registry.h"

#include <cstdio>
#include <optional>

#include "device/device.h"
#include "registry/registry_file.h"
#include "registry/unread_file.h"
#include "storage/host_file.h"

namespace reg {

namespace {

// Appended changes may grow the file to twice its rewritten size (plus this much) before the
// next change rewrites it whole.
constexpr uintmax_t kJournalSlack = 64 * 1024;

}  // namespace

Registry::Registry(device::Device& device) : device_(device) {
  const std::filesystem::path& image = device_.options().image;
  if (!image.empty()) file_path_ = image / "registry.reg";
  write_through_ = device_.options().registry_write_through;
}
Registry::~Registry() = default;

const std::filesystem::path& Registry::FilePath() const {
  return file_path_;
}

void Registry::Load() {
  loaded_ = true;
  appendable_ = false;
  journal_.Close();
  unread_.reset();
  tree_.Clear();
  const std::filesystem::path& path = FilePath();
  if (path.empty()) return;
  RegistryFileParser parser(tree_);
  uintmax_t size = 0;
  bool read = storage::ReadHostFileInPieces(path, [&](std::string_view piece) {
    parser.Feed(piece);
    size += piece.size();
  });
  if (!read) {
    tree_.Clear();
    return;
  }
  ParseResult result = parser.Finish();
  file_size_ = rewrite_size_ = size;
  // Only a file not read in full is held whole in memory, to be kept aside before the first
  // write; if it cannot be read again, nothing is written over it.
  if (size == 0 || result.lines_skipped > 0)
    unread_ = UnreadFile{storage::ReadHostFile(path), result.lines_skipped};
  // Appending goes on only behind a whole, marked UTF-8 file read in full; anything else is
  // rewritten first (so a file kept aside reads in full from then on).
  bool utf8 =
      result.encoding == FileEncoding::Utf8 || result.encoding == FileEncoding::Utf8WithMark;
  appendable_ = result.journal && result.complete && utf8 && !unread_;
}

void Registry::EnsureLoaded() {
  if (!loaded_) Load();
}

KeyTree& Registry::tree() {
  EnsureLoaded();
  return tree_;
}

bool Registry::Rewrite() {
  std::string text = FormatRegistryFile(tree_);
  journal_.Close();  // the file is replaced by another
  appendable_ = storage::ReplaceFileAtomically(FilePath(), text, fault_point_);
  file_size_ = rewrite_size_ = text.size();
  return appendable_;
}

bool Registry::KeepUnreadFile() {
  if (!unread_) return true;
  std::optional<std::filesystem::path> copy;
  if (unread_->bytes) copy = KeepUnreadFileAside(FilePath(), *unread_->bytes);
  if (!copy) {
    if (!unread_->failure_reported)
      fprintf(stderr, "registry: %s could not be read in full nor kept aside; it is not written\n",
              FilePath().c_str());
    unread_->failure_reported = true;
    return false;
  }
  std::string message =
      KeptAsideMessage(FilePath(), *copy, unread_->lines_skipped, unread_->bytes->empty());
  fprintf(stderr, "%s\n", message.c_str());
  unread_.reset();
  return true;
}

bool Registry::Persist(const std::string& change) {
  if (!KeepUnreadFile()) return false;
  if (appendable_ && file_size_ + change.size() <= 2 * rewrite_size_ + kJournalSlack) {
    if (journal_.Append(FilePath(), change, file_size_, fault_point_)) {
      file_size_ += change.size();
      return true;
    }
  }
  return Rewrite();
}

LONG Registry::CreateKey(Key& base, const std::vector<std::u16string>& path, Key** key,
                         DWORD* disposition) {
  EnsureLoaded();
  Key* created = nullptr;
  Key* found = tree_.FindOrCreate(base, path, &created);
  if (created && !Record([&] { return FormatKeyChange(*found); })) {
    tree_.Detach(*created);
    return ERROR_CANTWRITE;
  }
  *key = found;
  *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return ERROR_SUCCESS;
}

LONG Registry::SetValue(Key& key, std::u16string_view name, DWORD type, std::vector<uint8_t> data) {
  EnsureLoaded();
  Value* existing = key.FindValue(name);
  if (existing && existing->type == type && existing->data == data) return ERROR_SUCCESS;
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
  std::optional<ValueList::Removed> removed = key.values.Remove(name);
  if (!removed) return ERROR_FILE_NOT_FOUND;
  if (Record([&] { return FormatValueDeletion(key, removed->value.name); })) return ERROR_SUCCESS;
  key.values.Insert(removed->position, std::move(removed->value));
  return ERROR_CANTWRITE;
}

LONG Registry::DeleteKey(Key& key) {
  EnsureLoaded();
  if (!key.parent) return ERROR_ACCESS_DENIED;
  // Formatted while the key is still in the tree.
  std::string change = WritesThrough() ? FormatKeyDeletion(key) : std::string();
  std::unique_ptr<Key> removed = tree_.Detach(key);
  if (Record([&] { return change; })) return ERROR_SUCCESS;
  tree_.Attach(std::move(removed));
  return ERROR_CANTWRITE;
}

}  // namespace reg
