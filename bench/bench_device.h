// A fresh simulated device on a temporary image folder, with the calling thread's AppState set
// up as at Velloran's start, so that a benchmark can time the program's functions directly.
// What a benchmark needs in the image from the first boot on is added before the device boots.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/startup.h"
#include "device/device.h"
#include "kernel/kernel.h"
#include "kernel/program.h"
#include "kernel/text.h"
#include "platform/resource_loader/res_builder.h"
#include "pocketpc/programs.h"
#include "storage/filesystem.h"
#include "support/program_state.h"
#include "wm/wm.h"

class BenchDevice {
 public:
  // prepare adds to the image before the boot (device::Device::AddToImage); it may be empty.
  explicit BenchDevice(const std::function<void(device::Device&)>& prepare = {}) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velloran-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    device::Options options;
    options.image = folder_;
    device_ = std::make_unique<device::Device>(options);
    pocketpc::InstallPrograms(*device_);
    if (prepare) prepare(*device_);
    device_->Boot();
    PrepareProgramState(kernel());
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

  // Registers a native program whose resources hold one icon group of large images only (128
  // and 256 pixels: every icon the shell draws from it is scaled down) and writes its
  // program file. False when the file cannot be written.
  bool InstallLargeIconProgram(const std::u16string& path) {
    large_icon_resources_ = LargeIconResources();
    kernel().RegisterNativeProgram({.name = "bigicon",
                                    .entry = &LargeIconProgramMain,
                                    .resources = large_icon_resources_.data(),
                                    .resources_size = large_icon_resources_.size()});
    return WriteLargeIconProgramFile(path);
  }
  // Writes the program file anew (so that nothing drawn from it is kept) and starts it: one
  // visible window titled "Large icon". Returns its pid (0 on failure).
  DWORD StartLargeIconProgram(const std::u16string& path) {
    if (!WriteLargeIconProgramFile(path)) return 0;
    DWORD pid = kernel().StartProcess(path, u"");
    kernel().Settle();
    return pid;
  }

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
  bool WriteLargeIconProgramFile(const std::u16string& path) {
    kernel::ProgramDescription description;
    description.kind = kernel::ProgramDescription::Kind::Native;
    description.native = "bigicon";
    return device_->files().WriteFile(path, kernel::FormatProgramDescription(description));
  }

  static int WINAPI LargeIconProgramMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = u"LargeIcon";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, u"LargeIcon", u"Large icon", WS_VISIBLE, 0, 26, 240, 268,
                                  nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 1;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
  }

  // A 32-bit icon image of size x size pixels: the DIB header, the colours, the AND mask.
  static std::vector<uint8_t> IconImage(int size) {
    using restest::ResBuilder;
    std::vector<uint8_t> out;
    for (uint32_t v : {40u, static_cast<uint32_t>(size), static_cast<uint32_t>(2 * size)})
      ResBuilder::Put32(out, v);
    ResBuilder::Put16(out, 1);
    ResBuilder::Put16(out, 32);
    for (int i = 0; i < 6; ++i) ResBuilder::Put32(out, 0);
    for (int i = 0; i < size * size; ++i)
      ResBuilder::Put32(out, 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8));
    out.resize(out.size() + static_cast<size_t>(size) * ((size + 31) / 32 * 4), 0);
    return out;
  }

  static std::vector<uint8_t> LargeIconResources() {
    using restest::ResBuilder;
    constexpr uint16_t kIconType = 3, kGroupIconType = 14;
    const int sizes[] = {128, 256};
    ResBuilder res;
    std::vector<uint8_t> group;
    for (uint32_t v : {0u, 1u, static_cast<uint32_t>(std::size(sizes))})
      ResBuilder::Put16(group, v);
    uint16_t id = 1;
    for (int size : sizes) {
      std::vector<uint8_t> image = IconImage(size);
      group.push_back(static_cast<uint8_t>(size));  // 256 is written as 0
      group.push_back(static_cast<uint8_t>(size));
      group.push_back(0);
      group.push_back(0);
      ResBuilder::Put16(group, 1);
      ResBuilder::Put16(group, 32);
      ResBuilder::Put32(group, static_cast<uint32_t>(image.size()));
      ResBuilder::Put16(group, id);
      res.Add(kIconType, id++, image);
    }
    res.Add(kGroupIconType, uint16_t{1}, group);
    return res.bytes();
  }

  std::vector<uint8_t> large_icon_resources_;
  std::filesystem::path folder_;
  std::unique_ptr<device::Device> device_;
};
