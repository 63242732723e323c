#include "kernel/program_cache.h"

namespace kernel {

const ProgramDescription* ProgramDescriptions::Describe(const ProgramFile& file, DWORD* error) {
  auto set_error = [&](DWORD code) {
    if (error) *error = code;
  };
  auto found = kept_.find(file.stored_path);
  if (found == kept_.end() || found->second.stamp != file.stamp) {
    std::optional<std::string> bytes = file.read ? file.read() : std::nullopt;
    if (!bytes) {
      // Nothing is kept of a file that could not be read: it is tried again next time.
      if (found != kept_.end()) kept_.erase(found);
      set_error(ERROR_FILE_NOT_FOUND);
      return nullptr;
    }
    Kept kept;
    kept.stamp = file.stamp;
    ++parses_;
    kept.description = ParseProgramDescription(*bytes);
    found = kept_.insert_or_assign(file.stored_path, std::move(kept)).first;
  }
  if (!found->second.description) {
    set_error(ERROR_BAD_FORMAT);
    return nullptr;
  }
  set_error(0);
  return &*found->second.description;
}

}  // namespace kernel
