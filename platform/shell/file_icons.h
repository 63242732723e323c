// The icons the shell gives files: a program file's from its icon spec, a shortcut's from its
// target, a folder's. Every icon returned is a new handle that the caller destroys.
// SHGetFileInfo answers SHGFI_ICON (with SHGFI_SMALLICON) only; names and types are not filled.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "kernel/program.h"
#include <windows.h>

namespace storage {
struct Lookup;
}

namespace shell {

enum class IconSize { Large, Small };

// What the shell read from files to give their icons, kept by host path while the file's
// folder is not written to (the storage's entry stamp), and the pictures it drew, kept by what
// they are drawn from. Each device's shell has its own.
class FileIconCache {
 public:
  // A new icon for the file at path, or null when it has none.
  HICON IconFor(const std::u16string& path, IconSize size);
  // The description a program file holds, or nullopt when the file is missing or is no program.
  const kernel::ProgramDescription* ProgramFile(const std::u16string& path);

 private:
  // What one file gave when it was read, each part read on first use.
  struct FileFacts {
    uint64_t stamp = 0;
    bool shortcut_read = false;
    std::optional<std::u16string> shortcut_target;
    bool program_read = false;
    std::optional<kernel::ProgramDescription> program;
  };

  HICON IconFor(const std::u16string& path, IconSize size, int hops);
  FileFacts& FactsOf(const storage::Lookup& lookup);
  const std::optional<std::u16string>& ShortcutTarget(const storage::Lookup& lookup);
  const std::optional<kernel::ProgramDescription>& Program(const storage::Lookup& lookup);
  const std::vector<uint32_t>& GlyphPixels(const kernel::IconSpec& icon, int pixels);
  const std::vector<uint32_t>& FolderPixels(int pixels);

  std::unordered_map<std::string, FileFacts> files_;
  std::map<std::tuple<uint32_t, std::u16string, int>, std::vector<uint32_t>> glyphs_;
  std::map<int, std::vector<uint32_t>> folders_;
};

// The description a program file holds, or nullopt when the file is missing or is no program.
std::optional<kernel::ProgramDescription> ReadProgramFile(const std::u16string& path);

// A new icon for the file at path, or null when it has none.
HICON IconForFile(const std::u16string& path, IconSize size);

}  // namespace shell
