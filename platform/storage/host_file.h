// Writing host files so that a crash (the host's, or the battery pulled) never leaves a torn
// file behind. Used for the device image's registry file and the image itself.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace storage {

// A crash of the writer, put where a test wants it: every step of a file written through it
// (creating a file, each write, each flush, the rename) is counted, and the writer dies at one
// of them. From there on nothing more reaches the host and nothing is cleaned up, as when the
// battery is pulled or the runner is killed; a write the writer dies in lands only its first
// bytes. A fault point that never kills just records the steps. A device holds its own.
class FaultPoint {
 public:
  struct Step {
    bool write = false;  // a write (else a create, flush or rename)
    size_t bytes = 0;    // the write's size
  };

  // Never kills; records the steps.
  FaultPoint() = default;
  // Kills the writer at step `step` (0 is the first); when that step is a write, its first
  // `landing` bytes (at most all but one) still reach the file.
  FaultPoint(size_t step, size_t landing) : kill_at_(step), landing_(landing) {}

  // Before a step that is no write: false when the writer dies here or died before.
  [[nodiscard]] bool Survives();
  // Before a write of n bytes: how many of them land (all n while the writer lives on).
  size_t Landing(size_t n);
  bool dead() const { return dead_; }
  const std::vector<Step>& steps() const { return steps_; }

 private:
  static constexpr size_t kNever = SIZE_MAX;
  size_t kill_at_ = kNever;
  size_t landing_ = 0;
  bool dead_ = false;
  std::vector<Step> steps_;
};

// Why the thing at a host path is no regular file ("is a symbolic link", "is a folder", "is a
// FIFO", ...), looked at without following a link; nullopt for a regular file or nothing at all.
std::optional<std::string> NotARegularFile(const std::filesystem::path& path);
// The same, also when it is a regular file that cannot be opened for reading ("cannot be opened:
// Permission denied"); nothing is read.
std::optional<std::string> NotAReadableFile(const std::filesystem::path& path);

// Replaces a file atomically: the bytes go to "<path>.tmp", are flushed to the disk, and the
// temporary file is renamed over the file (and the rename flushed). A crash leaves either the
// old or the new file. A temporary file left by an earlier crash is removed first when it is a
// regular file; anything else by that name (a folder, a link) is left alone and the replacement
// fails, as it does when the file itself is no regular file: neither is ever written through or
// replaced. False on any failure, with no temporary file left behind and the reason in *why
// (when given), for a message.
// A fault point, when given, may kill the writer at any step (see FaultPoint).
[[nodiscard]] bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                         FaultPoint* fault = nullptr, std::string* why = nullptr);

// A file kept open for appending, so that a run of small changes costs one write each (no
// open and close per change). Each append makes the checks a fresh open would: the file is still
// the one at its path (not removed or replaced behind the device's back) and holds exactly the
// bytes expected. Nothing is flushed to the disk. Closed when destroyed.
class AppendableFile {
 public:
  AppendableFile() = default;
  ~AppendableFile();
  AppendableFile(const AppendableFile&) = delete;
  AppendableFile& operator=(const AppendableFile&) = delete;

  // Appends bytes to the existing file at path of exactly expected_size bytes. On any failure
  // (also when the file has another size) the file is cut back to its old length, closed, and
  // false is returned with the reason in *why (when given). A fault point, when given, may kill
  // the writer at the write.
  [[nodiscard]] bool Append(const std::filesystem::path& path, std::string_view bytes,
                            uintmax_t expected_size, FaultPoint* fault = nullptr,
                            std::string* why = nullptr);
  // Whether the file at path is still the regular file of exactly expected_size bytes that an
  // append would need (it is opened to find out, and stays open).
  bool Holds(const std::filesystem::path& path, uintmax_t expected_size,
             std::string* why = nullptr);
  // Flushes what was appended to the disk. A fault point counts it as a step.
  [[nodiscard]] bool Sync(FaultPoint* fault = nullptr, std::string* why = nullptr);
  // Lets go of the file (before it is replaced, for one).
  void Close();

 private:
  // The kept descriptor when it still names the file at path, else the file opened anew.
  bool OpenFor(const std::filesystem::path& path);

  int fd_ = -1;
  std::filesystem::path path_;
};

enum class NewFileResult { Created, NameTaken, Failed };
// Creates a file that does not exist yet (never replacing anything at path, not even a
// symbolic link) and flushes it and its folder to the disk, so that it is safely there before
// whatever the caller does next. On failure nothing is left at path.
[[nodiscard]] NewFileResult CreateNewHostFile(const std::filesystem::path& path,
                                              std::string_view bytes);

// Creates or replaces a regular file (never through a symbolic link). False on failure.
[[nodiscard]] bool WriteHostFile(const std::filesystem::path& path, std::string_view bytes);

// What reading a host file came to: read in full, nothing at the path, or something that could
// not be read (no regular file, or the host refused), with the reason for a message.
struct HostRead {
  enum class Outcome { Read, Missing, Unreadable };
  Outcome outcome = Outcome::Read;
  std::string reason;  // "is a folder", "cannot be opened: Permission denied", ...
};

// Hands a regular host file's content (never through a symbolic link) to `piece` in pieces of
// up to a megabyte, so that a large file is never held whole. Anything else at the path is
// never read: a FIFO is opened without waiting for a writer and then refused.
HostRead ReadRegularFileInPieces(const std::filesystem::path& path,
                                 const std::function<void(std::string_view)>& piece);
// The same, false when the file is missing or cannot be read.
bool ReadHostFileInPieces(const std::filesystem::path& path,
                          const std::function<void(std::string_view)>& piece);

// Writes every byte to an open descriptor, going on after short writes and interruptions.
bool WriteAllToHostFile(int fd, std::string_view bytes);

// The whole content of a regular host file (never through a symbolic link), or nullopt.
std::optional<std::string> ReadHostFile(const std::filesystem::path& path);

}  // namespace storage
