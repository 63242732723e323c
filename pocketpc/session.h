// A session: a device booted on an image folder with Velloran started on it, as the device
// starts a program. Ending the session ends the device as if its battery were pulled: what
// programs wrote to the registry (its last group committed) and to files stays, nothing is
// saved for them. The session holds the image folder's lock for its whole life, across the
// device's soft resets, so that no second runner boots on the same folder meanwhile.
#pragma once
#include <memory>

#include "device/device.h"
#include "pocketpc/image_lock.h"
#include <windows.h>

namespace pocketpc {

class Session {
 public:
  // Makes the device, registers the native programs, boots, starts Velloran (unless the boot
  // started it from the StartUp folder) and lets the device settle. The image folder must
  // exist. Throws std::runtime_error, before anything runs, when the image's registry file (or
  // the temporary file of its rewrites) is there but is no regular file the device can read:
  // the device would keep its registry in memory only; throws ImageFolderInUse when another
  // session holds the folder.
  explicit Session(const device::Options& options);
  // The same on a folder whose lock the caller took already (to prepare the folder under it).
  Session(const device::Options& options, ImageLock lock);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  device::Device& device() { return *device_; }
  // Velloran's process id, or 0 when it could not be started (start_error() says why).
  DWORD velloran_pid() const { return velloran_pid_; }
  DWORD start_error() const { return start_error_; }

 private:
  ImageLock lock_;  // first in, last out: the device ends before the folder is released
  std::unique_ptr<device::Device> device_;
  DWORD velloran_pid_ = 0;
  DWORD start_error_ = 0;
};

}  // namespace pocketpc
