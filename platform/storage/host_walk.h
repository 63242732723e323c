// Host files below the image's root, reached from one kept descriptor of the root and refusing
// a symbolic link at every step below it. A folder that the host swaps for a link after the
// device listed it therefore still leads nowhere outside the root; the root itself may be a
// link (the image folder is where its owner put it). Opens never wait on a special file.
//
// Each path is opened with one openat2(RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS) call; where the
// host kernel has no openat2 (or refuses it) the folders are opened one name at a time instead.
#pragma once
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace storage {

// The host folder that is the device's root, opened on first use and kept open.
class HostRoot {
 public:
  explicit HostRoot(std::filesystem::path path) : path_(std::move(path)) {}
  ~HostRoot() { Close(); }
  HostRoot(const HostRoot&) = delete;
  HostRoot& operator=(const HostRoot&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The kept descriptor, opened when there is none; -1 when the root cannot be opened.
  int Descriptor();
  // Closes the kept descriptor, so that the next use opens the root again (at boot: the host
  // may have put another folder at the root's path meanwhile).
  void Close();

  // Whether a path is opened with one openat2 call; false once the kernel refused it.
  bool opens_beneath() const { return opens_beneath_; }
  // Opens one name at a time from now on, as on a kernel without openat2.
  void WalkOneNameAtATime() { opens_beneath_ = false; }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  bool opens_beneath_ = true;
};

// An open host folder (root, or a folder below it), or -1; the caller closes it.
int OpenFolderBelow(HostRoot& root, const std::filesystem::path& folder);

// The whole content of a regular file below root, or nullopt.
std::optional<std::string> ReadFileBelow(HostRoot& root, const std::filesystem::path& path);
// Creates or replaces a regular file below root. False on failure.
bool WriteFileBelow(HostRoot& root, const std::filesystem::path& path, std::string_view bytes);
// Deletes a file below root (never a folder). False on failure.
bool RemoveFileBelow(HostRoot& root, const std::filesystem::path& path);
// Makes a folder below root. False on failure.
bool MakeFolderBelow(HostRoot& root, const std::filesystem::path& path);
// Removes an empty folder below root. False on failure.
bool RemoveFolderBelow(HostRoot& root, const std::filesystem::path& path);
// A regular file below root opened with open(2)'s flags (and mode, when it is made), or -1; the
// caller closes it.
int OpenFileBelow(HostRoot& root, const std::filesystem::path& path, int flags, mode_t mode);

}  // namespace storage
