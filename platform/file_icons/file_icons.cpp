/*
 * Answers the shell's icon questions for device files: it resolves a path through the file system,
 * follows shortcuts to their targets, and draws a folder, a native program's resource icon group
 * or the glyph its description names. What it reads from a file is kept in FileFacts by host path
 * and dropped when the entry's stamp changes; drawn pictures are kept as shared pixel vectors
 * keyed by what they are drawn from. Each call wraps those pixels in a new icon handle that shares
 * them, so asking again decodes and draws nothing new.
 */
#include "file_icons/file_icons.h"

#include <memory>
#include <utility>

#include "file_icons/icon_art.h"
#include "gdi/objects_api.h"
#include "kernel/kernel.h"
#include "kernel/text.h"
#include "launch/program_file.h"
#include "launch/program_path.h"
#include "resource_loader/icon_picture.h"
#include "storage/filesystem.h"
#include "storage/shortcut.h"

namespace icons {

namespace {

// Icons are square, so the width metric gives both sides.
int PixelSize(IconSize size) {
  return GetSystemMetrics(size == IconSize::Large ? SM_CXICON : SM_CXSMICON);
}

// A new icon on pixels the cache keeps; null when there are none.
HICON SharedIcon(const gdi::IconPixels& argb, int pixels) {
  return argb ? gdi::CreateIconSharingPixels(pixels, pixels, argb) : nullptr;
}

}  // namespace

// operator[] makes an empty entry with stamp 0 for a host path seen first; an entry whose stamp
// differs from the file's current one is reset whole, so the shortcut target, stored path and
// resource icons are read again.
FileIconCache::FileFacts& FileIconCache::FactsOf(const storage::Lookup& lookup) {
  FileFacts& facts = facts_[lookup.host];
  if (facts.stamp != lookup.entry.stamp) {
    facts = FileFacts();
    facts.stamp = lookup.entry.stamp;
  }
  return facts;
}

const std::optional<std::u16string>& FileIconCache::ShortcutTarget(const storage::Lookup& lookup) {
  FileFacts& facts = FactsOf(lookup);
  // The flag, not the optional, marks the read as done, so a file that cannot be read or does not
  // parse as a shortcut is not read again until its stamp changes.
  if (!facts.shortcut_read) {
    std::optional<std::string> bytes = files_.ReadFile(lookup);
    facts.shortcut_target = bytes ? storage::ParseShortcut(*bytes) : std::nullopt;
    facts.shortcut_read = true;
  }
  return facts.shortcut_target;
}

const kernel::ProgramDescription* FileIconCache::Program(const storage::Lookup& lookup) {
  FileFacts& facts = FactsOf(lookup);
  // The stored path is worked out once per stamp; the description is asked of the kernel on every
  // call.
  if (!facts.stored_path) facts.stored_path = launch::StoredPath(files_, lookup);
  return kernel_.program_descriptions().Describe(
      launch::ProgramFileAt(files_, lookup, *facts.stored_path));
}

FileIconCache::ResourceIcons* FileIconCache::NativeIcons(
    const storage::Lookup& lookup, const kernel::ProgramDescription* program) {
  // Only a native program's description leads to compiled resources; no description, or one of
  // another kind, gives no resource icons.
  if (!program || program->kind != kernel::ProgramDescription::Kind::Native) return nullptr;
  const kernel::NativeProgram* native = kernel_.FindNativeProgram(program->native);
  if (native == nullptr || native->resources == nullptr) return nullptr;
  const std::span<const uint8_t> resources(native->resources, native->resources_size);
  std::optional<ResourceIcons>& icons = FactsOf(lookup).resource_icons;
  // A program registered anew under the same name brings other resources.
  if (!icons || icons->resources.data() != resources.data() ||
      icons->resources.size() != resources.size()) {
    // Rebuilding on a changed address or size also drops every picture drawn from the old
    // resources.
    icons.emplace();
    icons->resources = resources;
    icons->index = res::ResIndex::Build(resources);
    // Resources that fail to index leave groups empty, so callers fall back to the description's
    // icon.
    if (icons->index) icons->groups = res::IconGroupsInDirectoryOrder(*icons->index);
  }
  return &*icons;
}

// Pictures are kept per group and pixel size, a failed decode as null pixels, so a group that does
// not decode is tried only once.
const gdi::IconPixels& FileIconCache::GroupPixels(ResourceIcons& icons, size_t group, int pixels) {
  auto key = std::make_pair(group, pixels);
  auto it = icons.pictures.find(key);
  if (it != icons.pictures.end()) return it->second;
  const res::ResIndex& index = *icons.index;
  // The one size is passed for every width and height argument, asking for a square picture of
  // that size; the callback finds each image id the group names among the RT_ICON entries and
  // reports ERROR_RESOURCE_NAME_NOT_FOUND for one the index lacks.
  const res::IconPicture picture =
      res::PictureOfIconGroup(icons.groups[group]->data, pixels, pixels, pixels, pixels,
                              [&](uint16_t icon_id, DWORD* error) {
                                const res::ResEntry* image = index.Find(
                                    *res::ResId::FromApi(RT_ICON), res::ResId::Ordinal(icon_id));
                                if (image == nullptr) *error = ERROR_RESOURCE_NAME_NOT_FOUND;
                                return image;
                              });
  gdi::IconPixels argb;
  if (picture.pixels)
    argb = std::make_shared<const std::vector<uint32_t>>(std::move(picture.pixels->argb));
  return icons.pictures.emplace(key, std::move(argb)).first->second;
}

// Example: resources with three icon groups give 3 whatever the description holds; no groups and a
// description with an icon give 1; anything else 0.
UINT FileIconCache::ProgramIconCount(const storage::Lookup& lookup) {
  const kernel::ProgramDescription* program = Program(lookup);
  const ResourceIcons* icons = NativeIcons(lookup, program);
  if (icons && !icons->groups.empty()) return static_cast<UINT>(icons->groups.size());
  return program && program->icon ? 1 : 0;
}

// A native program's icons are its resources' icon groups; the icon a description draws stands
// for the resources of a program file that has no icon group of its own.
HICON FileIconCache::ProgramIcon(const storage::Lookup& lookup, UINT index, IconSize size) {
  const int pixels = PixelSize(size);
  const kernel::ProgramDescription* program = Program(lookup);
  ResourceIcons* icons = NativeIcons(lookup, program);
  if (icons && !icons->groups.empty()) {
    // An index past the last group gives null; it does not fall back to the description's icon.
    if (index >= icons->groups.size()) return nullptr;
    return SharedIcon(GroupPixels(*icons, index, pixels), pixels);
  }
  // Without icon groups only index 0 exists, drawn from the description's colour and glyph.
  if (index != 0 || !program || !program->icon) return nullptr;
  return SharedIcon(GlyphPixels(*program->icon, pixels), pixels);
}

const gdi::IconPixels& FileIconCache::GlyphPixels(const kernel::IconSpec& icon, int pixels) {
  // Keyed by colour, glyph and size, so programs whose descriptions name the same icon share one
  // picture.
  auto key = std::make_tuple(icon.colour, icon.glyph, pixels);
  auto it = glyphs_.find(key);
  if (it == glyphs_.end())
    it = glyphs_
             .emplace(key, std::make_shared<const std::vector<uint32_t>>(
                               DrawGlyphIcon(icon.colour, icon.glyph, pixels)))
             .first;
  return it->second;
}

const gdi::IconPixels& FileIconCache::FolderPixels(int pixels) {
  auto it = folders_.find(pixels);
  if (it == folders_.end())
    it = folders_
             .emplace(pixels, std::make_shared<const std::vector<uint32_t>>(DrawFolderIcon(pixels)))
             .first;
  return it->second;
}

// The public call starts with no shortcut hops taken.
HICON FileIconCache::IconFor(const std::u16string& path, IconSize size) {
  return IconFor(path, size, 0);
}

UINT FileIconCache::ProgramIconCount(const std::u16string& path) {
  storage::Lookup lookup = files_.Resolve(path);
  // Folders and paths that do not resolve hold no program icons.
  if (lookup.status != storage::Lookup::Status::Found || lookup.directory) return 0;
  return ProgramIconCount(lookup);
}

HICON FileIconCache::ProgramIcon(const std::u16string& path, UINT index, IconSize size) {
  storage::Lookup lookup = files_.Resolve(path);
  if (lookup.status != storage::Lookup::Status::Found || lookup.directory) return nullptr;
  return ProgramIcon(lookup, index, size);
}

HICON FileIconCache::IconFor(const std::u16string& path, IconSize size, int hops) {
  storage::Lookup lookup = files_.Resolve(path);
  if (lookup.status != storage::Lookup::Status::Found) return nullptr;
  int pixels = PixelSize(size);
  // The folder test comes before the .lnk test, so a folder whose name ends in .lnk gets the
  // folder icon.
  if (lookup.directory) return SharedIcon(FolderPixels(pixels), pixels);
  if (launch::EndsWithNoCase(path, u".lnk")) {
    // Each hop recurses with hops + 1; at launch::kMaxShortcutHops the chain gives no icon, which
    // also ends a shortcut that leads back to itself.
    if (hops >= launch::kMaxShortcutHops) return nullptr;
    const std::optional<std::u16string>& target = ShortcutTarget(lookup);
    if (!target) return nullptr;
    // Cut as a caller's buffer of MAX_PATH characters cuts it.
    std::u16string command = target->substr(0, MAX_PATH - 1);
    // The target is a command line; only its program path is followed and its arguments are
    // dropped.
    return IconFor(launch::SplitProgramCommand(command).path, size, hops + 1);
  }
  // Any other file gets its program icon at index 0, which is null for a file that is not a
  // program.
  return ProgramIcon(lookup, 0, size);
}

}  // namespace icons
