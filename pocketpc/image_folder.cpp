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
}  // namespace

fs::path DefaultImageFolder(const char* xdg_data_home, const char* home) {
  // An unset or relative XDG_DATA_HOME is to be ignored, as the base-directory convention says.
  if (IsAbsolute(xdg_data_home)) return fs::path(xdg_data_home) / "velloran" / "image";
  if (IsAbsolute(home)) return fs::path(home) / ".local" / "share" / "velloran" / "image";
  throw std::runtime_error("no home folder: set HOME or XDG_DATA_HOME, or pass --image DIR");
}

void PrepareImageFolder(const fs::path& folder, bool fresh) {
  fs::create_directories(folder);
  if (!fresh) return;
  for (const char* part : kImageParts) fs::remove_all(folder / part);
}

}  // namespace pocketpc
