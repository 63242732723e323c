// The registry: keys and typed values, persisted in the device image as `registry.reg`.
//
// Changes reach the file in groups that a crash keeps whole or not at all: a group holds the
// changes made between two commit points, which are the moments every program waits for input
// again (the kernel's settled hooks), a call of RegFlushKey, and the device going down in good
// order (or the file being read again; there the group is committed only by appending to the
// file the registry wrote, never by replacing a file changed on the host). A program that
// stores a list as several values between two waits for input so never finds half of it after
// a crash. Each change is appended to the file before the call that made it returns (the
// group's first one after a begin line; see registry_file.h), so that a change that cannot be
// written fails at its call with ERROR_CANTWRITE and is undone in memory; the commit line is
// appended at the commit point. Appends are not flushed to the host's disk one by one: the
// runner's process may die at any moment, and what it wrote stays. RegFlushKey also flushes.
// The whole file is rewritten atomically (registry.reg.tmp, flush, rename) only between
// groups, never while one is open, which would make half of it durable: at a commit point when
// the appended groups have grown the file past twice its rewritten size, and before a group's
// first change touches memory when the file is not known to match memory (a torn group or line
// at its end, another format, a change the host made). A change of an open group that cannot be
// appended fails, and so do the group's later changes, until the next commit point rewrites the
// file whole. A write that fails says why on stderr, once for each cause.
//
// A file the registry cannot read in full (a line skipped, bytes that are no registry file, or
// zero bytes, which the registry never writes) is never written over: before the first write of
// any kind, the bytes as read are copied, flushed, to "registry.reg.unread-1" (-2, -3, ... when
// taken; an earlier copy is never replaced), one line on stderr tells how many lines were
// skipped and where the copy is, and the file is then rewritten whole. When the copy cannot be
// made, every change fails with ERROR_CANTWRITE. A journal's torn group or last line is no
// reason to keep the file (registry_file.h), and a file read in full is never copied.
// Something at the file's name that the registry cannot open and read as a regular file (a
// symbolic link, even to a file, a folder, a FIFO, a file the host will not let it read) is
// never read, written, replaced or removed: one line on stderr says so, and the registry lives
// in memory only, saving no change. Nor is a temporary file that is no regular file ever
// replaced: the rewrite fails and says so; a regular one, left by a crash, is removed.
// Besides its own UTF-8 files the registry reads the desktop registry editor's UTF-16 exports.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include <windows.h>

#include "registry/key_tree.h"
#include "storage/host_file.h"

namespace kernel {
class Kernel;
}

namespace reg {

// Why the registry of the device image in folder could not be kept safe: its file, or the
// temporary file of its rewrites, is there but no regular file the device can read (its path
// and the reason, "/x/registry.reg is a FIFO"); nullopt when all is well or there is no file.
std::optional<std::string> UnsafeRegistryFile(const std::filesystem::path& folder);

class Registry {
 public:
  // The registry file of the device image in folder `image` (none when empty); changes are
  // written to it before they return when write_through holds, and never otherwise (see
  // device::Options). Commits a group whenever the kernel settles.
  Registry(kernel::Kernel& kernel, const std::filesystem::path& image, bool write_through);
  ~Registry();

  // Reads the registry file of the device image (an empty registry when there is none).
  // Lines that cannot be read are skipped, and the file is kept aside at the first write. Handles
  // to keys of the old contents go stale.
  void Load();
  // The keys and values for the state dump: {key path: {value name: {"type", "data"}}}.
  nlohmann::json Dump() const;
  // The same for the keys at these full paths ("HKEY_LOCAL_MACHINE\Drivers", a root's short
  // name allowed) and everything below them; a path that names no key adds nothing.
  nlohmann::json DumpKeys(const std::vector<std::u16string>& paths) const;
  // Whether the names and data of every key and value come to fewer than this many bytes (in
  // UTF-16, as the registry holds them); counts no further than the limit.
  bool HoldsLessThan(size_t bytes) const;

  // The contents, loaded from the image at first use.
  KeyTree& tree();

  // Changes; each is written to the image before it returns (unless the device's options keep
  // the registry in memory).
  // Finds or creates the sub-key path below base; *disposition tells which.
  LONG CreateKey(Key& base, const std::vector<std::u16string>& path, Key** key, DWORD* disposition);
  LONG SetValue(Key& key, std::u16string_view name, DWORD type, std::vector<uint8_t> data);
  LONG DeleteValue(Key& key, std::u16string_view name);
  // Deletes a key (never a root) with everything below it.
  LONG DeleteKey(Key& key);

  // Ends the group of changes made since the last commit point; durable also flushes the file
  // to the host's disk. False when the changes could not be written (said on stderr).
  bool Commit(bool durable);
  // Why the registry file is left alone and the registry kept in memory only; nullopt when the
  // file is written as usual (or there is none yet).
  const std::optional<std::string>& refusal() const { return refusal_; }

  // Lets a test kill the writer of the registry file at a chosen step (null: never). The fault
  // point is the caller's and must outlive its use.
  void SetFaultPoint(storage::FaultPoint* fault) { fault_point_ = fault; }

 private:
  // The registry file in the device image; empty for a device without an image.
  const std::filesystem::path& FilePath() const;
  void EnsureLoaded();
  // Whether changes are written to a registry file: a device without an image, one whose
  // options keep the registry in memory, or one whose file is refused, writes none.
  bool WritesThrough() const { return write_through_ && !FilePath().empty() && !refusal_; }
  // Reads the file into the tree; what was read decides how the file is written from then on.
  void ReadFile(const std::filesystem::path& path);
  // Before a change touches memory: opens a group when none is, rewriting the file first when it
  // cannot be appended to. False when the change cannot be written.
  [[nodiscard]] bool PrepareChange();
  // Writes one change (its lines in the file's format); false when it could not be written.
  [[nodiscard]] bool Persist(const std::string& change);
  // Persist for a change that format() puts in the file's format, formatted only when written.
  template <typename Format>
  [[nodiscard]] bool Record(Format format) {
    return !WritesThrough() || Persist(format());
  }
  [[nodiscard]] bool Rewrite();
  // Commits the open group as the registry lets go of the file (the device goes down, or the
  // file is read again): only by appending to the file it wrote. A file changed on the host
  // since is left as it is, and the group is lost, said on stderr.
  void CommitAtEnd();
  // Appends the commit line (and flushes, when durable); false when that failed.
  [[nodiscard]] bool AppendCommit(bool durable);
  // Copies a file not read in full aside once; false when that failed, so nothing may be written.
  [[nodiscard]] bool KeepUnreadFile();
  // Says on stderr why a write failed, once for each cause; nothing after the writer was killed.
  void ReportWriteFailure(const std::string& why);
  bool WriterKilled() const { return fault_point_ && fault_point_->dead(); }

  // A file read but not in full, still to be kept aside before the first write.
  struct UnreadFile {
    std::optional<std::string> bytes;  // nullopt when they could not be read again
    int lines_skipped = 0;
    bool failure_reported = false;
  };

  kernel::Kernel& kernel_;
  std::filesystem::path file_path_;
  bool write_through_ = true;
  KeyTree tree_;
  bool loaded_ = false;
  // The file is known to hold exactly the contents in memory, in file_size_ bytes, so a
  // change may be appended; else the next change rewrites it.
  bool appendable_ = false;
  uintmax_t file_size_ = 0;
  uintmax_t rewrite_size_ = 0;  // the size of the last whole file written or read
  // Memory holds changes not committed yet; their lines are in the file after a begin line
  // while appendable_ holds.
  bool group_open_ = false;
  std::optional<UnreadFile> unread_;
  std::optional<std::string> refusal_;
  std::string reported_;  // the cause of the last write failure said on stderr
  int settled_hook_ = 0;
  // The file changes are appended to, kept open between them.
  storage::AppendableFile journal_;
  storage::FaultPoint* fault_point_ = nullptr;
};

}  // namespace reg
