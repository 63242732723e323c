#include "device/device.h"

#include <cassert>
#include <cstdlib>

#include "controls/controls.h"
#include "gdi/gdi.h"
#include "hardware/hardware.h"
#include "input/input.h"
#include "kernel/kernel.h"
#include "registry/registry.h"
#include "resources/resources.h"
#include "shell/shell.h"
#include "storage/filesystem.h"
#include "wm/wm.h"

namespace device {

namespace {
Device* current_device = nullptr;
}

Device::Device(Options options) : options_(std::move(options)) {
  assert(current_device == nullptr && "one device at a time");
  current_device = this;
  // The device's C runtime starts from the same state at every boot, so that a program that
  // never seeds rand() draws the same numbers on every fresh device.
  srand(1);
  kernel_ = std::make_unique<kernel::Kernel>(*this);
  files_ = std::make_unique<storage::FileSystem>(*this);
  registry_ = std::make_unique<reg::Registry>(*this);
  gdi_ = std::make_unique<gdi::Gdi>(*this, options_.screen_width, options_.screen_height);
  wm_ = std::make_unique<wm::WindowManager>(*this);
  resources_ = std::make_unique<res::Resources>(*this);
  controls_ = std::make_unique<controls::Controls>(*this);
  shell_ = std::make_unique<shell::Shell>(*this);
  hardware_ = std::make_unique<hw::Hardware>(*this);
  input_ = std::make_unique<input::Input>(*this);
}

Device::~Device() {
  // Programs end first (as if the battery were pulled), then the subsystems go in reverse.
  kernel_->TerminateAll();
  input_.reset();
  hardware_.reset();
  shell_.reset();
  controls_.reset();
  resources_.reset();
  wm_.reset();
  gdi_.reset();
  registry_.reset();
  files_.reset();
  kernel_.reset();
  current_device = nullptr;
}

Device& Device::Current() {
  assert(current_device != nullptr && "no device");
  return *current_device;
}

Device* Device::CurrentOrNull() { return current_device; }

void Device::Boot() {
  files_->PrepareImage();
  registry_->Load();
  shell_->Boot();
  kernel_->Settle();
}

}  // namespace device
