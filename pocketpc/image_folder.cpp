#include "pocketpc/image_folder.h"

#include <stdexcept>

namespace pocketpc {

namespace fs = std::filesystem;

namespace {
// What a device image consists of: the device's file system and its registry file (with the
// temporary file of an interrupted save).
constexpr const char* kImageParts[] = {"root", "registry.reg", "registry.reg.tmp"};

bool IsAbsolute(const char* path) {
  return path && *path && fs::path(path).is_absolute();
}

// The folder and its parents up to the first that exists; throws std::runtime_error in plain
// words when something other than a folder stands in the way (a newcomer's --image naming a
// file, or a path through one).
void MakeFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (fs::is_directory(folder)) return;
  for (fs::path part = folder; !part.empty() && part != part.parent_path();
       part = part.parent_path()) {
    std::error_code ignored;
    if (fs::exists(part, ignored) && !fs::is_directory(part, ignored))
      throw std::runtime_error(part == folder
                                   ? folder.string() + " is a file, not an image folder"
                                   : "cannot make the image folder " + folder.string() + ": " +
                                         part.string() + " is a file, not a folder");
  }
  throw std::runtime_error("cannot make the image folder " + folder.string() + ": " +
                           error.message());
}
}  // namespace

fs::path DefaultImageFolder(const char* xdg_data_home, const char* home) {
  // An unset or relative XDG_DATA_HOME is to be ignored, as the base-directory convention says.
  if (IsAbsolute(xdg_data_home)) return fs::path(xdg_data_home) / "velloran" / "image";
  if (IsAbsolute(home)) return fs::path(home) / ".local" / "share" / "velloran" / "image";
  throw std::runtime_error("no home folder: set HOME or XDG_DATA_HOME, or pass --image DIR");
}

ImageLock PrepareImageFolder(const fs::path& folder, bool fresh) {
  MakeFolder(folder);
  ImageLock lock(folder);
  if (!fresh) return lock;
  std::error_code error;
  for (const char* part : kImageParts) {
    fs::remove_all(folder / part, error);
    if (error)
      throw std::runtime_error("cannot remove " + (folder / part).string() +
                               " for --fresh: " + error.message());
  }
  return lock;
}

}  // namespace pocketpc
