// The registry: keys and typed values, persisted in the device image as `registry.reg`.
//
// Every change reaches the file before the call that made it returns, so that a program's
// write survives the battery being pulled. A change is appended to the file (not flushed to
// the host's disk one by one); now and then (and whenever the file is not known to match
// memory) the whole file is rewritten atomically (registry.reg.tmp, flush, rename), so a crash
// leaves the old or the new state.
// A change that cannot be written is undone in memory and fails with ERROR_CANTWRITE.
//
// A file the registry cannot read in full (a line skipped, bytes that are no registry file, or
// zero bytes, which the registry never writes) is never written over: before the first write of
// any kind, the bytes as read are copied, flushed, to "registry.reg.unread-1" (-2, -3, ... when
// taken; an earlier copy is never replaced), one line on stderr tells how many lines were
// skipped and where the copy is, and the file is then rewritten whole. When the copy cannot be
// made, every change fails with ERROR_CANTWRITE. A journal's last line cut off by a crash is
// no reason to keep the file (registry_file.h), and a file read in full is never copied.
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

namespace device {
class Device;
}

namespace reg {

class Registry {
 public:
  explicit Registry(device::Device& device);
  ~Registry();

  // Reads the registry file of the device image (an empty registry when there is none).
  // Lines that cannot be read are skipped, and the file is kept aside at the first write. Handles
  // to keys of the old contents go stale.
  void Load();
  // The keys and values for the state dump: {key path: {value name: {"type", "data"}}}.
  nlohmann::json Dump() const;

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

  // Lets a test kill the writer of the registry file at a chosen step (null: never). The fault
  // point is the caller's and must outlive its use.
  void SetFaultPoint(storage::FaultPoint* fault) { fault_point_ = fault; }

 private:
  // The registry file in the device image; empty for a device without an image.
  const std::filesystem::path& FilePath() const;
  void EnsureLoaded();
  // Whether changes are written to a registry file: a device without an image, or one whose
  // options keep the registry in memory, writes none.
  bool WritesThrough() const { return write_through_ && !FilePath().empty(); }
  // Writes one change (its lines in the file's format); false when it could not be written.
  [[nodiscard]] bool Persist(const std::string& change);
  // Persist for a change that format() puts in the file's format, formatted only when written.
  template <typename Format>
  [[nodiscard]] bool Record(Format format) {
    return !WritesThrough() || Persist(format());
  }
  [[nodiscard]] bool Rewrite();
  // Copies a file not read in full aside once; false when that failed, so nothing may be written.
  [[nodiscard]] bool KeepUnreadFile();

  // A file read but not in full, still to be kept aside before the first write.
  struct UnreadFile {
    std::optional<std::string> bytes;  // nullopt when they could not be read again
    int lines_skipped = 0;
    bool failure_reported = false;
  };

  device::Device& device_;
  std::filesystem::path file_path_;
  bool write_through_ = true;
  KeyTree tree_;
  bool loaded_ = false;
  // The file is known to hold exactly the contents in memory, in file_size_ bytes, so a
  // change may be appended; else the next change rewrites it.
  bool appendable_ = false;
  uintmax_t file_size_ = 0;
  uintmax_t rewrite_size_ = 0;  // the size of the last whole file written or read
  std::optional<UnreadFile> unread_;
  // The file changes are appended to, kept open between them.
  storage::AppendableFile journal_;
  storage::FaultPoint* fault_point_ = nullptr;
};

}  // namespace reg
