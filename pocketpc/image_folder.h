// Where the device image lives on the host, and writing the built-in image over it on request.
#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>

#include "pocketpc/image_lock.h"

namespace pocketpc {

// $XDG_DATA_HOME/velloran/image, else $HOME/.local/share/velloran/image. The two variables are
// passed in (null when unset) so the choice can be checked without touching the environment.
// Throws std::runtime_error when neither is set to an absolute path.
std::filesystem::path DefaultImageFolder(const char* xdg_data_home, const char* home);

// Makes the image folder if it is missing and takes its lock. With `fresh`, then removes the
// device's files and registry from it so that the device's boot writes the built-in image
// again; anything else in the folder is left alone. Returns the lock for the session that
// boots on the folder (dropping it releases the folder). Throws std::runtime_error, saying why
// in plain words, when the folder cannot be made (a file stands there) or emptied, and
// ImageFolderInUse when another runner holds it.
ImageLock PrepareImageFolder(const std::filesystem::path& folder, bool fresh);

}  // namespace pocketpc
