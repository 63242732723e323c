// How the registry's changes reach its file: appended in groups that a commit line closes, and
// the whole file rewritten atomically between groups (see registry.h).
#include <cstdio>

#include "registry/registry.h"
#include "registry/registry_file.h"
#include "registry/unread_file.h"
#include "storage/host_file.h"

namespace reg {

namespace {

// Appended groups may grow the file to twice its rewritten size (plus this much) before the
// next commit point rewrites it whole.
constexpr uintmax_t kJournalSlack = 64 * 1024;

std::string Line(std::string_view text) {
  return std::string(text) + "\n";
}

}  // namespace

std::optional<std::string> UnsafeRegistryFile(const std::filesystem::path& folder) {
  if (folder.empty()) return std::nullopt;
  std::filesystem::path file = folder / "registry.reg";
  if (std::optional<std::string> why = storage::NotAReadableFile(file))
    return file.string() + " " + *why;
  std::filesystem::path temp = folder / "registry.reg.tmp";
  if (std::optional<std::string> why = storage::NotARegularFile(temp))
    return temp.string() + " " + *why;
  return std::nullopt;
}

bool Registry::PrepareChange() {
  if (!WritesThrough()) return true;
  if (WriterKilled() || !KeepUnreadFile()) return false;
  // A change of a group whose earlier change could not be appended waits for the commit point.
  if (group_open_) return appendable_;
  // Between groups the file may be replaced whole: nothing of a group is in it yet.
  if (appendable_ && !journal_.Holds(FilePath(), file_size_)) appendable_ = false;
  return appendable_ || Rewrite();
}

bool Registry::Persist(const std::string& change) {
  std::string why;
  std::string begun = group_open_ ? std::string() : Line(kGroupBegin);
  bool ok = begun.empty()
                ? journal_.Append(FilePath(), change, file_size_, fault_point_, &why)
                : journal_.Append(FilePath(), begun + change, file_size_, fault_point_, &why);
  if (!ok) {
    appendable_ = false;
    ReportWriteFailure(why);
    return false;
  }
  file_size_ += begun.size() + change.size();
  group_open_ = true;
  return true;
}

bool Registry::Commit(bool durable) {
  if (!loaded_ || !WritesThrough()) return true;
  if (WriterKilled()) return false;
  std::string why;
  if (!group_open_) {
    if (!durable || !appendable_ || journal_.Sync(fault_point_, &why)) return true;
    ReportWriteFailure(why);
    return false;
  }
  bool committed = appendable_ && AppendCommit(durable);
  // The rewrite holds the whole group too; a file grown long is rewritten even when committed.
  if (!committed || file_size_ > 2 * rewrite_size_ + kJournalSlack) committed = Rewrite();
  if (committed) {
    group_open_ = false;
    reported_.clear();
  }
  return committed;
}

void Registry::CommitAtEnd() {
  if (!loaded_ || !WritesThrough() || WriterKilled() || !group_open_) return;
  std::string why = FilePath().string() + " cannot be appended to";
  if (appendable_ && journal_.Holds(FilePath(), file_size_, &why) && AppendCommit(false)) return;
  fprintf(stderr, "registry: the last changes are not saved: %s\n", why.c_str());
}

bool Registry::AppendCommit(bool durable) {
  std::string line = Line(kGroupCommit);
  if (!journal_.Append(FilePath(), line, file_size_, fault_point_)) return false;
  file_size_ += line.size();
  return !durable || journal_.Sync(fault_point_);
}

bool Registry::Rewrite() {
  std::string text = FormatRegistryFile(tree_);
  journal_.Close();  // the file is replaced by another
  std::string why;
  appendable_ = storage::ReplaceFileAtomically(FilePath(), text, fault_point_, &why);
  if (!appendable_) {
    ReportWriteFailure(why);
    return false;
  }
  file_size_ = rewrite_size_ = text.size();
  return true;
}

void Registry::ReportWriteFailure(const std::string& why) {
  if (WriterKilled() || why == reported_) return;
  reported_ = why;
  fprintf(stderr, "registry: changes cannot be saved: %s\n", why.c_str());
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

}  // namespace reg
