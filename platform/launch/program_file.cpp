#include "launch/program_file.h"

#include <filesystem>
#include <memory>
#include <utility>

#include "kernel/text.h"
#include "storage/filesystem.h"

namespace launch {

std::u16string StoredPath(const storage::FileSystem& files, const storage::Lookup& lookup) {
  std::u16string stored;
  // The host names below the root are the names the device stores.
  for (const std::filesystem::path& part :
       std::filesystem::path(lookup.host).lexically_relative(files.root())) {
    stored += u'\\';
    stored += kernel::Utf16(part.string());
  }
  return stored;
}

kernel::ProgramFile ProgramFileAt(const storage::FileSystem& files, const storage::Lookup& lookup,
                                  std::u16string stored_path) {
  kernel::ProgramFile file;
  file.stored_path = std::move(stored_path);
  file.stamp = lookup.entry.stamp;
  file.read = [&files, &lookup] { return files.ReadFile(lookup); };
  return file;
}

std::optional<kernel::ProgramFile> FindProgramFile(const storage::FileSystem& files,
                                                   const std::u16string& path) {
  auto lookup = std::make_shared<const storage::Lookup>(files.Resolve(path));
  if (lookup->status != storage::Lookup::Status::Found || lookup->directory) return std::nullopt;
  kernel::ProgramFile file = ProgramFileAt(files, *lookup, StoredPath(files, *lookup));
  // The file outlives this call, so it keeps the lookup it reads through.
  file.read = [&files, lookup] { return files.ReadFile(*lookup); };
  return file;
}

}  // namespace launch
