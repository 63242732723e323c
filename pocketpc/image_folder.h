// Where the device image lives on the host, and writing the built-in image over it on request.
#pragma once
#include <filesystem>
#include <string>

namespace pocketpc {

// $XDG_DATA_HOME/velloran/image, else $HOME/.local/share/velloran/image. The two variables are
// passed in (null when unset) so the choice can be checked without touching the environment.
// Throws std::runtime_error when neither is set to an absolute path.
std::filesystem::path DefaultImageFolder(const char* xdg_data_home, const char* home);

// Makes the image folder if it is missing. With `fresh`, removes the device's files and
// registry from it so that the device's boot writes the built-in image again; anything else in
// the folder is left alone. Throws std::filesystem::filesystem_error when that fails.
void PrepareImageFolder(const std::filesystem::path& folder, bool fresh);

}  // namespace pocketpc
