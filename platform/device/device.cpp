#include "device/device.h"

#include <cassert>
#include <cstdlib>
#include <string>
#include <vector>

#include <shellapi.h>

#include "controls/controls.h"
#include "file_icons/file_icons.h"
#include "gdi/gdi.h"
#include "hardware/hardware.h"
#include "image/image_writer.h"
#include "input/input.h"
#include "kernel/kernel.h"
#include "launch/program_file.h"
#include "programs/control_panel_applet.h"
#include "programs/simulated_program.h"
#include "registry/registry.h"
#include "resource_loader/resources.h"
#include "shell/shell.h"
#include "storage/filesystem.h"
#include "wm/wm.h"

namespace device {

Device::Device(Options options)
    : options_(std::move(options)), image_addition_(std::make_unique<image::ImageAddition>()) {
  assert(current_ == nullptr && "one device at a time");
  current_ = this;
  kernel_ = std::make_unique<kernel::Kernel>(options_.real_time);
  files_ = std::make_unique<storage::FileSystem>(options_.image);
  registry_ =
      std::make_unique<reg::Registry>(*kernel_, options_.image, options_.registry_write_through);
  // The kernel reads program files from storage, starts simulated programs through the programs
  // room and finds the room's control-panel library; it knows neither.
  kernel_->set_program_file_finder(
      [this](const std::u16string& path) { return launch::FindProgramFile(*files_, path); });
  programs::RegisterSimulatedPrograms(
      *kernel_, [this](const std::u16string& path) { return files_->ReadFile(path); });
  programs::RegisterControlPanelLibrary(*kernel_);
  MakeSubsystems();
  reset_hook_ = kernel_->settled_hooks().Add([this] {
    if (reset_requested_) ResetNow();
  });
}

// The parts of the machine that a soft reset wipes; the kernel, the files and the registry
// outlive it.
void Device::MakeSubsystems() {
  // The device's C runtime starts from the same state at every boot, so that a program that
  // never seeds rand() draws the same numbers on every fresh device.
  srand(1);
  gdi_ = std::make_unique<gdi::Gdi>(*kernel_, options_.screen_width, options_.screen_height);
  wm_ = std::make_unique<wm::WindowManager>(*kernel_, *gdi_);
  resources_ = std::make_unique<res::Resources>(*kernel_);
  controls_ = std::make_unique<controls::Controls>(*kernel_, *gdi_, *wm_);
  file_icons_ = std::make_unique<icons::FileIconCache>(*kernel_, *files_);
  shell_ = std::make_unique<shell::Shell>(*kernel_, *gdi_, *wm_);
  hardware_ = std::make_unique<hw::Hardware>(
      *gdi_, *wm_, SIZE{options_.screen_width, options_.screen_height}, [this] { SoftReset(); });
  input_ = std::make_unique<input::Input>(*kernel_, *wm_, *shell_, *hardware_);
}

void Device::DropSubsystems() {
  // Programs end first (as if the battery were pulled), then every object goes while the
  // subsystems that made them still exist, then the subsystems in reverse order.
  kernel_->TerminateAll();
  kernel_->ClearHandles();
  input_.reset();
  hardware_.reset();
  shell_.reset();
  file_icons_.reset();
  controls_.reset();
  resources_.reset();
  wm_.reset();
  gdi_.reset();
}

Device::~Device() {
  kernel_->settled_hooks().Remove(reset_hook_);
  DropSubsystems();
  registry_.reset();
  kernel_->set_program_file_finder(nullptr);
  files_.reset();
  kernel_.reset();
  current_ = nullptr;
}

void Device::PrepareImage() {
  image::DefaultImage built_in =
      image::BuildDefaultImage(options_.screen_width, options_.screen_height);
  image::AddTo(built_in, *image_addition_);
  image::WriteImageWhereMissing(options_.image, built_in);
}

void Device::AddToImage(const image::ImageAddition& addition) {
  image::AddTo(*image_addition_, addition);
}

void Device::Boot() {
  PrepareImage();
  // The image may have been changed on the host since the files were last looked at.
  files_->ForgetFolders();
  registry_->Load();
  shell_->Boot();
  kernel_->Settle();
  StartStartupPrograms();
  kernel_->Settle();
}

void Device::SoftReset() {
  reset_requested_ = true;
  if (!kernel_->OnDriverThread()) {
    // The program that asked ends here; the reset runs on the driver once the device settles.
    if (kernel::Process* caller = kernel_->CurrentProcess()) caller->exit_code = 0;
    throw kernel::ProcessTerminated{};
  }
  ResetNow();
}

void Device::ResetNow() {
  reset_requested_ = false;
  DropSubsystems();
  kernel_->Reboot();
  files_->ForgetFolders();
  MakeSubsystems();
  shell_->Boot();
  kernel_->Settle();
  StartStartupPrograms();
}

// Every shortcut in the StartUp folder starts its program, as the device does at each boot.
void Device::StartStartupPrograms() {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(u"\\Windows\\StartUp\\*.lnk", &found);
  if (search == INVALID_HANDLE_VALUE) return;
  std::vector<std::u16string> shortcuts;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      shortcuts.push_back(std::u16string(u"\\Windows\\StartUp\\") + found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  for (const std::u16string& shortcut : shortcuts) {
    WCHAR target[MAX_PATH] = {};
    if (!SHGetShortcutTarget(shortcut.c_str(), target, MAX_PATH)) continue;
    std::u16string line = target;
    // The target is a program, possibly quoted, followed by its arguments.
    CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr,
                   nullptr);
  }
}

}  // namespace device
