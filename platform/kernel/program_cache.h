// The descriptions of the device's program files, each read and parsed once and kept until its
// file changes, for whoever asks: the kernel when it starts a program, the shell when it draws a
// program file's icon.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "kernel/program.h"
#include <windows.h>

namespace kernel {

// A program file as storage finds it.
struct ProgramFile {
  std::u16string stored_path;  // the device path spelled as its folders and file are stored
  uint64_t stamp = 0;          // changes whenever the file may have changed
  std::function<std::optional<std::string>()> read;  // its bytes; nullopt when unreadable
};

class ProgramDescriptions {
 public:
  // The description the file holds; null with ERROR_FILE_NOT_FOUND in *error when it cannot
  // be read, ERROR_BAD_FORMAT when it is no program. The file is read again only when its
  // stamp has changed (or it could not be read). The pointer holds until the next call.
  const ProgramDescription* Describe(const ProgramFile& file, DWORD* error = nullptr);
  // How many times a file's text was parsed.
  uint64_t parses() const { return parses_; }

 private:
  struct Kept {
    uint64_t stamp = 0;
    std::optional<ProgramDescription> description;
  };
  std::unordered_map<std::u16string, Kept> kept_;
  uint64_t parses_ = 0;
};

}  // namespace kernel
