// The registry: keys and typed values, persisted in the device image as `registry.reg`.
//
// Every change reaches the file before the call that made it returns, so that a program's
// write survives the battery being pulled. A change is appended to the file (not flushed to
// the host's disk one by one); now and then (and whenever the file is not known to match
// memory) the whole file is rewritten atomically (registry.reg.tmp, flush, rename), so a crash
// leaves the old or the new state.
// A change that cannot be written is undone in memory and fails with ERROR_CANTWRITE.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include <windows.h>

#include "registry/key_tree.h"

namespace device {
class Device;
}

namespace reg {

class Registry {
 public:
  explicit Registry(device::Device& device);
  ~Registry();

  // Reads the registry file of the device image (an empty registry when there is none).
  // Lines that cannot be read are skipped. Handles to keys of the old contents go stale.
  void Load();
  // The keys and values for the state dump: {key path: {value name: {"type", "data"}}}.
  nlohmann::json Dump() const;

  // The contents, loaded from the image at first use.
  KeyTree& tree();

  // Changes; each is written to the image before it returns.
  // Finds or creates the sub-key path below base; *disposition tells which.
  LONG CreateKey(Key& base, const std::vector<std::u16string>& path, Key** key, DWORD* disposition);
  LONG SetValue(Key& key, std::u16string_view name, DWORD type, std::vector<uint8_t> data);
  LONG DeleteValue(Key& key, std::u16string_view name);
  // Deletes a key (never a root) with everything below it.
  LONG DeleteKey(Key& key);

 private:
  std::filesystem::path FilePath() const;
  void EnsureLoaded();
  // Writes one change (its lines in the file's format); false when it could not be written.
  [[nodiscard]] bool Persist(const std::string& change);
  [[nodiscard]] bool Rewrite();

  device::Device& device_;
  KeyTree tree_;
  bool loaded_ = false;
  // The file is known to hold exactly the contents in memory, in file_size_ bytes, so a
  // change may be appended; else the next change rewrites it.
  bool appendable_ = false;
  uintmax_t file_size_ = 0;
  uintmax_t rewrite_size_ = 0;  // the size of the last whole file written or read
};

}  // namespace reg
