// Where the device keeps its well-known folders (SHGetSpecialFolderPath's CSIDL_ values).
#pragma once
#include <string>

namespace shell_folders {

// The device path of a well-known folder; null for a CSIDL_ value the device does not know.
const char16_t* PathOf(int csidl);
// Makes a folder and any of its parents that are missing; false when one could not be made
// (the last error is the folder call's own).
bool MakeFolders(const std::u16string& path);

}  // namespace shell_folders
