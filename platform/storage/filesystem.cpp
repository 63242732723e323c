#include "storage/filesystem.h"

namespace storage {

FileSystem::FileSystem(device::Device& device) : device_(device) {}
FileSystem::~FileSystem() = default;

void FileSystem::PrepareImage() {}

std::optional<std::string> FileSystem::ReadFile(const std::u16string&) const { return std::nullopt; }
bool FileSystem::WriteFile(const std::u16string&, const std::string&) { return false; }

}  // namespace storage
