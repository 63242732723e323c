#include "shell/file_icons.h"

#include <shellapi.h>

#include "device/device.h"
#include "kernel/text.h"
#include "shell/icon_art.h"
#include "shell/program_path.h"
#include "storage/filesystem.h"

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

HICON ProgramIcon(const std::u16string& path, IconSize size) {
  std::optional<kernel::ProgramDescription> program = ReadProgramFile(path);
  if (!program || !program->icon) return nullptr;
  int pixels = PixelSize(size);
  return MakeIcon(DrawGlyphIcon(program->icon->colour, program->icon->glyph, pixels), pixels);
}

HICON IconFor(const std::u16string& path, IconSize size, int hops) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return nullptr;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    int pixels = PixelSize(size);
    return MakeIcon(DrawFolderIcon(pixels), pixels);
  }
  if (EndsWithNoCase(path, u".lnk")) {
    WCHAR target[MAX_PATH] = {};
    if (hops >= kMaxShortcutHops || !SHGetShortcutTarget(path.c_str(), target, MAX_PATH))
      return nullptr;
    return IconFor(SplitProgramCommand(target).path, size, hops + 1);
  }
  return ProgramIcon(path, size);
}

}  // namespace

std::optional<kernel::ProgramDescription> ReadProgramFile(const std::u16string& path) {
  std::optional<std::string> bytes = device::Device::Current().files().ReadFile(path);
  if (!bytes) return std::nullopt;
  try {
    return kernel::ParseProgramDescription(*bytes);
  } catch (const std::exception&) {  // a damaged file is no program
    return std::nullopt;
  }
}

HICON IconForFile(const std::u16string& path, IconSize size) {
  return IconFor(path, size, 0);
}

}  // namespace shell

UINT ExtractIconExW(LPCWSTR file, int iconIndex, HICON* largeIcons, HICON* smallIcons, UINT icons) {
  using namespace shell;
  if (largeIcons) *largeIcons = nullptr;
  if (smallIcons) *smallIcons = nullptr;
  if (!file) return 0;
  std::optional<kernel::ProgramDescription> program = ReadProgramFile(file);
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
