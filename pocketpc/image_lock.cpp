/*
 * Claims an image folder by opening, or making, its lock file and taking an exclusive flock on it
 * that does not wait; the object owns that descriptor, a move hands it over and leaves -1 behind,
 * and closing it gives the lock up.
 */
#include "pocketpc/image_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace pocketpc {

ImageLock::ImageLock(const std::filesystem::path& folder) {
  std::filesystem::path file = folder / kImageLockFile;
  // O_NOFOLLOW: a link planted in the image is not followed to lock (or make) a file elsewhere.
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd_ < 0)
    throw ImageFolderInUse("cannot lock the image folder " + folder.string() + ": " +
                           std::strerror(errno));
  // LOCK_NB: a second runner fails at once with EWOULDBLOCK instead of waiting.
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
  // Saved first, since close may change errno.
  int error = errno;
  ::close(fd_);
  fd_ = -1;
  if (error == EWOULDBLOCK)
    throw ImageFolderInUse("the image folder " + folder.string() +
                           " is in use by another pocketpc; close that one, or pass another "
                           "--image DIR");
  throw ImageFolderInUse("cannot lock the image folder " + folder.string() + ": " +
                         std::strerror(error));
}

ImageLock::~ImageLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the flock
}

ImageLock::ImageLock(ImageLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

ImageLock& ImageLock::operator=(ImageLock&& other) noexcept {
  // Without this check a self-move would close the descriptor it then keeps.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

}  // namespace pocketpc
