// The device's file system, rooted in the image folder: `<image>/root/` is the device's "\",
// and `<image>/registry.reg` holds the registry.
//
// Names are found whatever their case, as on the device. No device path reaches outside the
// root: ".." never names anything, and symbolic links on the host are neither followed nor
// listed (they stand for names that cannot be used). File times come from the host.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

namespace device {
class Device;
}

namespace storage {

// Where a device path leads on the host.
struct Lookup {
  enum class Status {
    Found,        // host names the existing file or folder
    MissingLeaf,  // the folder exists, the last component does not; host is where it would go
    MissingPath,  // a folder on the way is missing (or is a file)
  };
  Status status = Status::MissingPath;
  std::filesystem::path host;
  bool directory = false;
  // For MissingLeaf: the last component is a name that may be created.
  bool creatable = false;
};

// One entry of a folder listing.
struct Entry {
  std::u16string name;
  bool directory = false;
  bool read_only = false;
  uint64_t size = 0;
  FILETIME write_time{0, 0};
};

// FILE_ATTRIBUTE_* of an entry.
DWORD AttributesOf(const Entry& entry);

class FileSystem {
 public:
  explicit FileSystem(device::Device& device);
  ~FileSystem();

  // Whole-file access by device path ("\Windows\calc.exe"), for the kernel and the shell.
  // nullopt when the file is missing or the path would leave the device's root.
  std::optional<std::string> ReadFile(const std::u16string& path) const;
  // Creates or replaces a file whose folder exists; false otherwise.
  bool WriteFile(const std::u16string& path, const std::string& bytes);

  // The host folder that is the device's "\".
  std::filesystem::path root() const;
  Lookup Resolve(std::u16string_view path) const;
  // The entry a device path names (the root included), or nullopt.
  std::optional<Entry> Stat(std::u16string_view path) const;
  // The entries of a host folder that device paths can name, sorted case-insensitively.
  std::vector<Entry> List(const std::filesystem::path& folder) const;

 private:
  device::Device& device_;
};

}  // namespace storage
