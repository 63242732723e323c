// The icons the shell gives files: a program file's (a native program's first icon group in its
// compiled resources, else the icon its description draws), a shortcut's from its target, a
// folder's. Every icon returned is a new handle that the caller destroys.
// SHGetFileInfo answers SHGFI_ICON (with SHGFI_SMALLICON) only; names and types are not filled.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "gdi/objects.h"
#include "kernel/program.h"
#include "kernel/program_cache.h"
#include "resource_loader/res_file.h"
#include <windows.h>

namespace kernel {
class Kernel;
}
namespace storage {
class FileSystem;
struct Lookup;
}  // namespace storage

namespace icons {

enum class IconSize { Large, Small };

// What the shell read from files to give their icons, kept by host path while the file's
// folder is not written to (the storage's entry stamp), and the pictures it drew, kept by what
// they are drawn from. Each device's shell has its own.
class FileIconCache {
 public:
  FileIconCache(kernel::Kernel& kernel, const storage::FileSystem& files)
      : kernel_(kernel), files_(files) {}

  // A new icon for the file at path, or null when it has none.
  HICON IconFor(const std::u16string& path, IconSize size);
  // How many icons the program file at path holds; 0 for any other file.
  UINT ProgramIconCount(const std::u16string& path);
  // A new icon: the program file's icon at that index, or null.
  HICON ProgramIcon(const std::u16string& path, UINT index, IconSize size);

 private:
  // The icon groups of the resources of the native program that a program file names, and the
  // pictures drawn from them, by group and size (nullopt: the group's image does not decode).
  struct ResourceIcons {
    std::span<const uint8_t> resources;  // what they were read from
    std::optional<res::ResIndex> index;
    std::vector<const res::ResEntry*> groups;                    // in the file's directory order
    std::map<std::pair<size_t, int>, gdi::IconPixels> pictures;  // null: does not decode
  };

  // What one file gave when it was read, each part read on first use. A program file's
  // description is the kernel's, which keeps one for the whole device.
  struct FileFacts {
    uint64_t stamp = 0;
    std::optional<std::u16string> stored_path;  // the device path as its names are stored
    bool shortcut_read = false;
    std::optional<std::u16string> shortcut_target;
    std::optional<ResourceIcons> resource_icons;
  };

  HICON IconFor(const std::u16string& path, IconSize size, int hops);
  FileFacts& FactsOf(const storage::Lookup& lookup);
  const std::optional<std::u16string>& ShortcutTarget(const storage::Lookup& lookup);
  // The description the program file holds; null for any other file.
  const kernel::ProgramDescription* Program(const storage::Lookup& lookup);
  // The icon groups of the file's native program (program: the description the file holds, as
  // Program gave it); null for any other file.
  ResourceIcons* NativeIcons(const storage::Lookup& lookup,
                             const kernel::ProgramDescription* program);
  UINT ProgramIconCount(const storage::Lookup& lookup);
  HICON ProgramIcon(const storage::Lookup& lookup, UINT index, IconSize size);
  const gdi::IconPixels& GroupPixels(ResourceIcons& icons, size_t group, int pixels);
  const gdi::IconPixels& GlyphPixels(const kernel::IconSpec& icon, int pixels);
  const gdi::IconPixels& FolderPixels(int pixels);

  kernel::Kernel& kernel_;
  const storage::FileSystem& files_;
  std::unordered_map<std::string, FileFacts> facts_;
  // Every icon given out shares its pixels with these.
  std::map<std::tuple<uint32_t, std::u16string, int>, gdi::IconPixels> glyphs_;
  std::map<int, gdi::IconPixels> folders_;
};

}  // namespace icons
