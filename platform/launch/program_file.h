// The program files of the device's storage as the kernel reads them to start a program or to
// describe it: a file found by its device path, and its path spelled as it is stored.
#pragma once
#include <optional>
#include <string>

#include "kernel/program_cache.h"

namespace storage {
class FileSystem;
struct Lookup;
}  // namespace storage

namespace launch {

// The device path of the file a lookup found, spelled as its folders and file are stored.
std::u16string StoredPath(const storage::FileSystem& files, const storage::Lookup& lookup);
// The file a lookup found, as the kernel's program descriptions take it. It reads through the
// lookup given, without a copy of it, so it is for describing the file while the lookup lives.
kernel::ProgramFile ProgramFileAt(const storage::FileSystem& files, const storage::Lookup& lookup,
                                  std::u16string stored_path);
// The file at a device path; nullopt when there is no file there.
std::optional<kernel::ProgramFile> FindProgramFile(const storage::FileSystem& files,
                                                   const std::u16string& path);

}  // namespace launch
