// The device's file system, rooted in the image folder. (Skeleton: the storage subsystem fills this in.)
#pragma once
#include <optional>
#include <string>

#include <windows.h>

namespace device { class Device; }

namespace storage {

class FileSystem {
 public:
  explicit FileSystem(device::Device& device);
  ~FileSystem();

  // Writes the built-in device image into the image folder where it holds none.
  void PrepareImage();
  // Whole-file access by device path ("\Windows\calc.exe"), for the kernel and the shell.
  // nullopt when the file is missing or the path would leave the device's root.
  std::optional<std::string> ReadFile(const std::u16string& path) const;
  bool WriteFile(const std::u16string& path, const std::string& bytes);

 private:
  device::Device& device_;
};

}  // namespace storage
