// The runner's claim on an image folder: while one device runs on a folder, a second runner on
// the same folder would write the same registry file and files under it. The claim is an
// exclusive flock on a lock file inside the folder, held for the session's life, so that the
// host releases it when the runner ends, however it ends.
#pragma once
#include <filesystem>
#include <stdexcept>

namespace pocketpc {

// The lock file's name inside the image folder; it is left there, empty, after a run.
inline constexpr char kImageLockFile[] = "pocketpc.lock";

// Another runner holds the folder, or the lock file cannot be made; what() says which.
class ImageFolderInUse : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ImageLock {
 public:
  // Takes the lock on an existing folder at once, or throws ImageFolderInUse.
  explicit ImageLock(const std::filesystem::path& folder);
  ~ImageLock();
  ImageLock(ImageLock&& other) noexcept;
  ImageLock& operator=(ImageLock&& other) noexcept;
  ImageLock(const ImageLock&) = delete;
  ImageLock& operator=(const ImageLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace pocketpc
