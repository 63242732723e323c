#include "shell/file_icons.h"

#include <shellapi.h>

#include "device/device.h"
#include "kernel/text.h"
#include "shell/icon_art.h"
#include "shell/program_path.h"
#include "shell/shell.h"
#include "storage/filesystem.h"
#include "storage/shortcut.h"

namespace shell {

namespace {

// Shortcuts to shortcuts are followed this far, and no further (they may form a ring).
constexpr int kMaxShortcutHops = 4;

int PixelSize(IconSize size) {
  return GetSystemMetrics(size == IconSize::Large ? SM_CXICON : SM_CXSMICON);
}

bool EndsWithNoCase(const std::u16string& text, std::u16string_view suffix) {
  return text.size() >= suffix.size() &&
         kernel::EqualsNoCase(std::u16string_view(text).substr(text.size() - suffix.size()),
                              suffix);
}

storage::FileSystem& Files() {
  return device::Device::Current().files();
}

std::optional<kernel::ProgramDescription> ParseProgram(const std::optional<std::string>& bytes) {
  if (!bytes) return std::nullopt;
  try {
    return kernel::ParseProgramDescription(*bytes);
  } catch (const std::exception&) {  // a damaged file is no program
    return std::nullopt;
  }
}

}  // namespace

FileIconCache::FileFacts& FileIconCache::FactsOf(const storage::Lookup& lookup) {
  FileFacts& facts = files_[lookup.host.native()];
  if (facts.stamp != lookup.entry.stamp) {
    facts = FileFacts();
    facts.stamp = lookup.entry.stamp;
  }
  return facts;
}

const std::optional<std::u16string>& FileIconCache::ShortcutTarget(const storage::Lookup& lookup) {
  FileFacts& facts = FactsOf(lookup);
  if (!facts.shortcut_read) {
    std::optional<std::string> bytes = Files().ReadFile(lookup);
    facts.shortcut_target = bytes ? storage::ParseShortcut(*bytes) : std::nullopt;
    facts.shortcut_read = true;
  }
  return facts.shortcut_target;
}

const std::optional<kernel::ProgramDescription>& FileIconCache::Program(
    const storage::Lookup& lookup) {
  FileFacts& facts = FactsOf(lookup);
  if (!facts.program_read) {
    facts.program = ParseProgram(Files().ReadFile(lookup));
    facts.program_read = true;
  }
  return facts.program;
}

const std::vector<uint32_t>& FileIconCache::GlyphPixels(const kernel::IconSpec& icon, int pixels) {
  auto key = std::make_tuple(icon.colour, icon.glyph, pixels);
  auto it = glyphs_.find(key);
  if (it == glyphs_.end())
    it = glyphs_.emplace(key, DrawGlyphIcon(icon.colour, icon.glyph, pixels)).first;
  return it->second;
}

const std::vector<uint32_t>& FileIconCache::FolderPixels(int pixels) {
  auto it = folders_.find(pixels);
  if (it == folders_.end()) it = folders_.emplace(pixels, DrawFolderIcon(pixels)).first;
  return it->second;
}

const kernel::ProgramDescription* FileIconCache::ProgramFile(const std::u16string& path) {
  storage::Lookup lookup = Files().Resolve(path);
  if (lookup.status != storage::Lookup::Status::Found || lookup.directory) return nullptr;
  const std::optional<kernel::ProgramDescription>& program = Program(lookup);
  return program ? &*program : nullptr;
}

HICON FileIconCache::IconFor(const std::u16string& path, IconSize size) {
  return IconFor(path, size, 0);
}

HICON FileIconCache::IconFor(const std::u16string& path, IconSize size, int hops) {
  storage::Lookup lookup = Files().Resolve(path);
  if (lookup.status != storage::Lookup::Status::Found) return nullptr;
  int pixels = PixelSize(size);
  if (lookup.directory) return MakeIcon(FolderPixels(pixels), pixels);
  if (EndsWithNoCase(path, u".lnk")) {
    if (hops >= kMaxShortcutHops) return nullptr;
    const std::optional<std::u16string>& target = ShortcutTarget(lookup);
    if (!target) return nullptr;
    // Cut as a caller's buffer of MAX_PATH characters cuts it.
    std::u16string command = target->substr(0, MAX_PATH - 1);
    return IconFor(SplitProgramCommand(command).path, size, hops + 1);
  }
  const std::optional<kernel::ProgramDescription>& program = Program(lookup);
  if (!program || !program->icon) return nullptr;
  return MakeIcon(GlyphPixels(*program->icon, pixels), pixels);
}

std::optional<kernel::ProgramDescription> ReadProgramFile(const std::u16string& path) {
  const kernel::ProgramDescription* program =
      device::Device::Current().shell().file_icons().ProgramFile(path);
  return program ? std::optional<kernel::ProgramDescription>(*program) : std::nullopt;
}

HICON IconForFile(const std::u16string& path, IconSize size) {
  return device::Device::Current().shell().file_icons().IconFor(path, size);
}

}  // namespace shell

UINT ExtractIconExW(LPCWSTR file, int iconIndex, HICON* largeIcons, HICON* smallIcons, UINT icons) {
  using namespace shell;
  if (largeIcons) *largeIcons = nullptr;
  if (smallIcons) *smallIcons = nullptr;
  if (!file) return 0;
  const kernel::ProgramDescription* program =
      device::Device::Current().shell().file_icons().ProgramFile(file);
  UINT count = program && program->icon ? 1 : 0;
  // Index -1 without buffers asks how many icons the file holds.
  if (iconIndex == -1 && !largeIcons && !smallIcons) return count;
  if (count == 0 || iconIndex != 0 || icons == 0 || (!largeIcons && !smallIcons)) return 0;
  if (largeIcons) *largeIcons = IconForFile(file, IconSize::Large);
  if (smallIcons) *smallIcons = IconForFile(file, IconSize::Small);
  return 1;
}

DWORD_PTR SHGetFileInfo(LPCWSTR path, DWORD, SHFILEINFO* info, UINT infoSize, UINT flags) {
  using namespace shell;
  if (!path || !info || infoSize < sizeof(SHFILEINFO)) return 0;
  if (!(flags & SHGFI_ICON)) return 0;
  info->hIcon = IconForFile(path, (flags & SHGFI_SMALLICON) ? IconSize::Small : IconSize::Large);
  info->iIcon = 0;
  return info->hIcon ? 1 : 0;
}
