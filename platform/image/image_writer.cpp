#include "image/image_writer.h"

#include "kernel/text.h"
#include "storage/device_path.h"
#include "storage/host_file.h"

namespace image {

namespace fs = std::filesystem;

namespace {

fs::path HostPath(const fs::path& root, std::u16string_view device_path) {
  fs::path host = root;
  for (std::u16string_view part : storage::SplitDevicePath(device_path)) host /= kernel::Utf8(part);
  return host;
}

// Writes the image's files below staging; false when anything could not be written.
bool WriteImage(const DefaultImage& image, const fs::path& staging) {
  std::error_code ec;
  if (!fs::create_directory(staging, ec)) return false;
  for (const std::u16string& folder : image.folders)
    if (fs::create_directories(HostPath(staging, folder), ec); ec) return false;
  for (const ImageFile& file : image.files)
    if (!storage::WriteHostFile(HostPath(staging, file.path), file.bytes)) return false;
  return true;
}

}  // namespace

// The files are written into a staging folder that is renamed to root/ when complete, so an
// interrupted first boot is simply done again. An existing registry file is kept.
void WriteImageWhereMissing(const fs::path& folder, const DefaultImage& image) {
  std::error_code ec;
  fs::path root = folder / "root";
  if (folder.empty() || fs::is_directory(root, ec)) return;
  fs::create_directories(folder, ec);
  fs::path staging = folder / "root.new";
  fs::remove_all(staging, ec);
  if (!WriteImage(image, staging)) {
    fs::remove_all(staging, ec);
    return;
  }
  fs::path registry = folder / "registry.reg";
  if (!fs::exists(fs::symlink_status(registry, ec)) &&
      !storage::ReplaceFileAtomically(registry, image.registry)) {
    fs::remove_all(staging, ec);
    return;
  }
  fs::rename(staging, root, ec);
}

}  // namespace image
