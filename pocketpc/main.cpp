// pocketpc: boots a device image and runs Velloran on it, in a window or headless.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <utility>

#include "pocketpc/headless.h"
#include "pocketpc/image_folder.h"
#include "pocketpc/options.h"
#include "pocketpc/sdl_window.h"

namespace {

constexpr int kExitBadOptions = 1;
constexpr int kExitBadRun = 1;

// Order matters: the image folder is chosen (this throws when neither HOME nor XDG_DATA_HOME is
// absolute), headless output folders are checked, and only then is the folder made, emptied for
// --fresh and locked.
int Run(const pocketpc::Options& options) {
  device::Options device_options;
  device_options.image =
      options.image.empty()
          ? pocketpc::DefaultImageFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
          : options.image;
  device_options.screen_width = options.screen_width;
  device_options.screen_height = options.screen_height;
  // Mistakes a newcomer makes are said before the image is touched or anything runs.
  if (options.headless && !pocketpc::OutputFoldersExist(options, std::cerr)) return kExitBadRun;
  // The lock is moved into the run, so the folder stays claimed until the session ends.
  pocketpc::ImageLock lock = pocketpc::PrepareImageFolder(device_options.image, options.fresh);
  if (options.headless)
    return pocketpc::RunHeadless(device_options, options, std::move(lock), std::cout, std::cerr);
  return pocketpc::RunWindow(device_options, options.scale, std::move(lock), std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  pocketpc::Options options;
  try {
    options = pocketpc::ParseOptions(argc, argv);
  } catch (const pocketpc::OptionsError& error) {
    std::cerr << "pocketpc: " << error.what() << "\n" << pocketpc::UsageText();
    return kExitBadOptions;
  }
  // Checked only after a whole parse, so --help beside a bad option still reports the error.
  if (options.help) {
    std::cout << pocketpc::UsageText();
    return 0;
  }
  // Anything Run throws, such as ImageFolderInUse or a folder that cannot be made, ends with its
  // message and status 1.
  try {
    return Run(options);
  } catch (const std::exception& error) {
    std::cerr << "pocketpc: " << error.what() << "\n";
    return 1;
  }
}
