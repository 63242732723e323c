// The simulated Pocket PC: one object holds the whole machine. The API's free functions act on
// the current device; a test makes a fresh device and throws it away.
#pragma once
#include <cassert>
#include <filesystem>
#include <memory>

namespace kernel {
class Kernel;
}
namespace wm {
class WindowManager;
}
namespace gdi {
class Gdi;
}
namespace res {
class Resources;
}
namespace reg {
class Registry;
}
namespace storage {
class FileSystem;
}
namespace shell {
class Shell;
}
namespace controls {
class Controls;
}
namespace hw {
class Hardware;
}
namespace input {
class Input;
}
namespace icons {
class FileIconCache;
}
namespace image {
struct ImageAddition;
}

namespace device {

struct Options {
  // The device image: the host folder that is the device's file system, with the registry
  // file in it. Written from the built-in image when it holds none.
  std::filesystem::path image;
  int screen_width = 240;
  int screen_height = 320;
  // False: a virtual clock that moves only when told (tests, headless). True: the runner's
  // window moves it with real time.
  bool real_time = false;
  // True: every registry change is written to the image's registry file before it returns.
  // False: the file is read at boot and never written; changes live in memory until the device
  // goes (the fuzz targets, which change the registry thousands of times a second and never
  // boot from the image again).
  bool registry_write_through = true;
};

class Device {
 public:
  explicit Device(Options options);
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  // The device the API's free functions act on. Constructing a device makes it current;
  // destroying it clears that.
  static Device& Current() {
    assert(current_ != nullptr && "no device");
    return *current_;
  }
  static Device* CurrentOrNull() { return current_; }

  const Options& options() const { return options_; }

  // Writes the built-in image where the image folder has none, loads the registry, starts the
  // shell and draws the screen.
  void Boot();
  // Writes the built-in image, with what was added to it, where the image folder has none.
  void PrepareImage();
  // Folders and files the image gets beside the built-in ones (a program the runner installs);
  // before the boot that writes the image.
  void AddToImage(const image::ImageAddition& addition);
  // The reset button: every program ends at once (nothing is saved for them), the memory is
  // wiped, and the device boots again; the registry and the files stay. Called from a program
  // (the reboot request), it ends that program and the reset follows once the device settles.
  void SoftReset();

  kernel::Kernel& kernel() { return *kernel_; }
  wm::WindowManager& wm() { return *wm_; }
  gdi::Gdi& gdi() { return *gdi_; }
  res::Resources& resources() { return *resources_; }
  reg::Registry& registry() { return *registry_; }
  storage::FileSystem& files() { return *files_; }
  icons::FileIconCache& file_icons() { return *file_icons_; }
  shell::Shell& shell() { return *shell_; }
  controls::Controls& controls() { return *controls_; }
  hw::Hardware& hardware() { return *hardware_; }
  input::Input& input() { return *input_; }

 private:
  void MakeSubsystems();
  void DropSubsystems();
  void ResetNow();
  void StartStartupPrograms();

  // The device the API acts on; inline, since every API entry asks for it.
  static inline Device* current_ = nullptr;

  Options options_;
  std::unique_ptr<image::ImageAddition> image_addition_;
  bool reset_requested_ = false;
  int reset_hook_ = 0;
  // Declared in the order of construction; destroyed in reverse.
  std::unique_ptr<kernel::Kernel> kernel_;
  std::unique_ptr<storage::FileSystem> files_;
  std::unique_ptr<reg::Registry> registry_;
  std::unique_ptr<gdi::Gdi> gdi_;
  std::unique_ptr<wm::WindowManager> wm_;
  std::unique_ptr<res::Resources> resources_;
  std::unique_ptr<controls::Controls> controls_;
  std::unique_ptr<icons::FileIconCache> file_icons_;
  std::unique_ptr<shell::Shell> shell_;
  std::unique_ptr<hw::Hardware> hardware_;
  std::unique_ptr<input::Input> input_;
};

}  // namespace device
