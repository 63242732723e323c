// A fresh simulated device on a temporary image folder for every test.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "device/device.h"
#include "kernel/kernel.h"
#include "support/temp_folder.h"

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    image_ = NewTempFolder("test");
    MakeDevice();
  }

  void TearDown() override {
    device_.reset();
    RemoveTempFolder(image_);
  }

  device::Device& device() { return *device_; }
  kernel::Kernel& kernel() { return device_->kernel(); }
  const std::filesystem::path& image() const { return image_; }

  // Writes the default image, loads the registry, starts the shell.
  void Boot() { device_->Boot(); }
  // The device is switched off, as when its battery is taken out, and a new one is made on the
  // same image (not booted yet): what was written to the image is all that remains.
  void ReplaceDevice() {
    device_.reset();
    MakeDevice();
  }

  // Runs `body` inside a process of its own (its own thread), as program code runs, and lets
  // the device settle: the call returns once the body has finished or is waiting for input.
  DWORD RunInProcess(std::function<int()> body, const std::u16string& path = u"\\test.exe") {
    DWORD pid = kernel().StartFunctionProcess(path, std::move(body));
    kernel().Settle();
    return pid;
  }

  // Makes a device of another screen size (call in the test's constructor or before SetUp).
  int screen_width_ = 240;
  int screen_height_ = 320;

 private:
  void MakeDevice() {
    device::Options options;
    options.image = image_;
    options.screen_width = screen_width_;
    options.screen_height = screen_height_;
    device_ = std::make_unique<device::Device>(options);
  }

  std::filesystem::path image_;
  std::unique_ptr<device::Device> device_;
};
