// The device's file system, rooted in the image folder: `<image>/root/` is the device's "\",
// and `<image>/registry.reg` holds the registry.
//
// Names are found whatever their case, as on the device. No device path reaches outside the
// root: ".." goes up no further than the root (device_path.h), and symbolic links on the host
// are neither followed nor listed, anywhere below the root (they stand for names that cannot
// be used; the root itself may be a link). File times come from the host.
//
// Each folder is read from the host once and kept (folder_cache.h); every write of the device
// goes through this class, which drops what it changed. A change made on the host behind the
// device's back shows after the next boot, or as soon as a name missing from a kept folder is
// asked for; a kept listing may otherwise show a file's old size or time, which a real device
// never does.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/folder_cache.h"
#include "storage/folder_listing.h"
#include "storage/host_walk.h"
#include <windows.h>

namespace storage {

// Where a device path leads on the host.
struct Lookup {
  enum class Status {
    Found,        // host names the existing file or folder
    MissingLeaf,  // the folder exists, the last component does not; host is where it would go
    MissingPath,  // a folder on the way is missing (or is a file)
    Refused,      // the path can name nothing on the device (error says why)
  };
  Status status = Status::MissingPath;
  // The host path's text: a path object would take it apart into components at every lookup.
  std::string host;
  bool directory = false;
  // For MissingLeaf: the last component is a name that may be created.
  bool creatable = false;
  // For Found: the entry found (the root's has an empty name).
  Entry entry;
  // For Refused: ERROR_FILENAME_EXCED_RANGE, ERROR_INVALID_NAME or ERROR_PATH_NOT_FOUND.
  DWORD error = 0;
};

// The error a call gives for a path that does not name an existing file or folder: the
// Refused error, ERROR_FILE_NOT_FOUND for a missing last component, else ERROR_PATH_NOT_FOUND.
DWORD MissingError(const Lookup& lookup);

class FileSystem {
 public:
  // The device image's folder (empty: a device without files).
  explicit FileSystem(const std::filesystem::path& image);
  ~FileSystem();

  // Whole-file access by device path ("\Windows\calc.exe"), for the kernel and the shell.
  // nullopt when the file is missing or the path would leave the device's root.
  std::optional<std::string> ReadFile(const std::u16string& path) const;
  // The same for a file already looked up.
  std::optional<std::string> ReadFile(const Lookup& lookup) const;
  // Creates or replaces a file whose folder exists; false otherwise.
  bool WriteFile(const std::u16string& path, const std::string& bytes);
  // Deletes the file a lookup found; false when the host refuses.
  bool RemoveFile(const Lookup& lookup);
  // Makes the folder a lookup found missing; false when the host refuses.
  bool MakeFolder(const Lookup& lookup);
  // Removes the folder a lookup found; false when the host refuses (it is not empty there).
  bool RemoveFolder(const Lookup& lookup);

  // How Open meets the file.
  struct OpenMode {
    bool read = false;
    bool write = false;
    bool truncate = false;   // an existing file is cut to nothing, even for a reader
    bool read_only = false;  // a file made is read-only
  };
  // A host descriptor of the file a lookup found, or of a new file made where a lookup found it
  // missing; -1 when the host refuses. The caller owns it.
  int Open(const Lookup& lookup, OpenMode mode);
  // A file of the device was written through an open descriptor: its new size and time show
  // from the next lookup on.
  void FileWritten(const std::string& host);

  // The host folder that is the device's "\".
  const std::filesystem::path& root() const { return host_root_.path(); }
  Lookup Resolve(std::u16string_view path) const;
  // The entries of a host folder that device paths can name, sorted case-insensitively; null
  // when it cannot be read. Holds until the next call into the file system.
  const std::vector<Entry>* List(const std::filesystem::path& folder) const;

  // Forgets every kept folder, and the root folder itself, so that changes made on the host
  // show (at boot).
  void ForgetFolders();

 private:
  // The one way the device changes its files: runs the host write, then drops the kept
  // listings it may have changed.
  template <typename HostWrite>
  bool Change(const Lookup& target, HostWrite write);
  // The entry named name in a folder, reading the folder again once when it is missing.
  const Entry* FindChild(const std::string& folder, const FolderListing*& listing,
                         std::u16string_view name) const;

  // Both are changed by reads too: what they keep is what the host was seen to hold.
  mutable HostRoot host_root_;
  mutable FolderCache folders_;
};

}  // namespace storage
