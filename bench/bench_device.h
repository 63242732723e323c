// A fresh simulated device on a temporary image folder, with the calling thread's AppState set
// up as at Velloran's start, so that a benchmark can time the program's functions directly.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/startup.h"
#include "device/device.h"
#include "kernel/kernel.h"
#include "kernel/program.h"
#include "kernel/text.h"
#include "pocketpc/programs.h"
#include "storage/filesystem.h"
#include "wm/wm.h"

class BenchDevice {
 public:
  BenchDevice() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velloran-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    device::Options options;
    options.image = folder_;
    device_ = std::make_unique<device::Device>(options);
    pocketpc::InstallPrograms(*device_);
    device_->Boot();
    pocketpc::PrepareProgramState(kernel());
  }
  ~BenchDevice() {
    ClearItemList(&AppState.TaskList);
    FreeItemListStorage(&AppState.TaskList);
    ClearItemList(&AppState.HiddenList);
    FreeItemListStorage(&AppState.HiddenList);
    ResetAppState();
    device_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  BenchDevice(const BenchDevice&) = delete;
  BenchDevice& operator=(const BenchDevice&) = delete;

  device::Device& device() { return *device_; }
  kernel::Kernel& kernel() { return device_->kernel(); }

  // Writes a simulated program with these windows and starts it; returns its pid (0 on failure).
  DWORD StartProgram(const std::u16string& path, const std::vector<kernel::WindowSpec>& windows) {
    kernel::ProgramDescription description;
    description.windows = windows;
    description.icon = kernel::IconSpec{0x3080C0, u"B"};
    if (!device_->files().WriteFile(path, kernel::FormatProgramDescription(description))) return 0;
    DWORD pid = kernel().StartProcess(path, u"");
    kernel().Settle();
    return pid;
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<device::Device> device_;
};
