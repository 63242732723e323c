// A device with the built-in image written, and the files of its image folder reached from the
// host side, as a person would change them between runs.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "support/device_fixture.h"

class ImageFilesTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    device().PrepareImage();
  }

  std::filesystem::path Host(const std::string& relative) const {
    return image() / "root" / relative;
  }
  void MakeHostFile(const std::string& relative, const std::string& text = "x") const {
    std::ofstream(Host(relative), std::ios::binary) << text;
  }
};
