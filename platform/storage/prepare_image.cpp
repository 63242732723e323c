// Writing the built-in device image at first boot.
#include "device/device.h"
#include "image/default_image.h"
#include "kernel/text.h"
#include "storage/device_path.h"
#include "storage/filesystem.h"
#include "storage/host_file.h"

namespace storage {

namespace fs = std::filesystem;

namespace {

fs::path HostPath(const fs::path& root, std::u16string_view device_path) {
  fs::path host = root;
  for (const std::u16string& part : SplitDevicePath(device_path)) host /= kernel::Utf8(part);
  return host;
}

// Writes the image's files below staging; false when anything could not be written.
bool WriteImage(const image::DefaultImage& image, const fs::path& staging) {
  std::error_code ec;
  if (!fs::create_directory(staging, ec)) return false;
  for (const std::u16string& folder : image.folders)
    if (fs::create_directories(HostPath(staging, folder), ec); ec) return false;
  for (const image::ImageFile& file : image.files)
    if (!WriteHostFile(HostPath(staging, file.path), file.bytes)) return false;
  return true;
}

}  // namespace

// The files are written into a staging folder that is renamed to root/ when complete, so an
// interrupted first boot is simply done again. An existing registry file is kept.
void FileSystem::PrepareImage() {
  const fs::path& folder = device_.options().image;
  std::error_code ec;
  if (folder.empty() || fs::is_directory(root(), ec)) return;
  fs::create_directories(folder, ec);
  image::DefaultImage image =
      image::BuildDefaultImage(device_.options().screen_width, device_.options().screen_height);
  image.folders.insert(image.folders.end(), image_addition_.folders.begin(),
                       image_addition_.folders.end());
  image.files.insert(image.files.end(), image_addition_.files.begin(), image_addition_.files.end());
  fs::path staging = folder / "root.new";
  fs::remove_all(staging, ec);
  if (!WriteImage(image, staging)) {
    fs::remove_all(staging, ec);
    return;
  }
  fs::path registry = folder / "registry.reg";
  if (!fs::exists(fs::symlink_status(registry, ec)) &&
      !ReplaceFileAtomically(registry, image.registry)) {
    fs::remove_all(staging, ec);
    return;
  }
  fs::rename(staging, root(), ec);
}

void FileSystem::AddToImage(const image::ImageAddition& addition) {
  image_addition_.folders.insert(image_addition_.folders.end(), addition.folders.begin(),
                                 addition.folders.end());
  image_addition_.files.insert(image_addition_.files.end(), addition.files.begin(),
                               addition.files.end());
}

}  // namespace storage
