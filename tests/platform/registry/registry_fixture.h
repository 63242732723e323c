// A device on a temporary image that a test can pull the battery of and start again, to see
// what the registry kept.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "device/device.h"
#include "registry/registry.h"
#include "storage/host_file.h"
#include "support/temp_folder.h"
#include <windows.h>

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    image_ = NewTempFolder("registry");
    Start();
  }

  void TearDown() override {
    device_.reset();
    RemoveTempFolder(image_);
  }

  // Ends the device in good order (its open group of changes is committed) and starts a new one
  // on the same image.
  void Restart() {
    device_.reset();
    Start();
  }

  // The runner's process is killed now: a new device starts on the registry file exactly as it
  // is at this moment, whatever the old one would have written on its way down.
  void Crash() {
    std::optional<std::string> left = storage::ReadHostFile(file());
    device_.reset();
    if (left) WriteFileText(*left);
    Start();
  }

  device::Device& device() { return *device_; }
  reg::Registry& registry() { return device_->registry(); }
  std::filesystem::path file() const { return image_ / "registry.reg"; }

  std::string ReadFileText() const {
    std::ifstream in(file(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void WriteFileText(const std::string& text) const {
    std::ofstream(file(), std::ios::binary) << text;
  }

  // Opens (creating) a key below HKEY_LOCAL_MACHINE with every right.
  HKEY Create(const char16_t* path) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0,
                                             KEY_ALL_ACCESS, nullptr, &key, &disposition));
    return key;
  }

  // Whether the devices started from now on write their changes to the registry file.
  bool write_through_ = true;

  // Every value of the registry as (key path, value name, type, bytes), in order.
  using Row = std::tuple<std::u16string, std::u16string, DWORD, std::vector<uint8_t>>;
  std::vector<Row> Contents() {
    std::vector<Row> rows;
    for (const auto& root : registry().tree().roots()) Collect(*root, rows);
    return rows;
  }

 private:
  void Start() {
    device::Options options;
    options.image = image_;
    options.registry_write_through = write_through_;
    device_ = std::make_unique<device::Device>(options);
    device_->registry().Load();
  }

  static void Collect(const reg::Key& key, std::vector<Row>& rows) {
    rows.emplace_back(key.Path(), u"<key>", 0, std::vector<uint8_t>());
    for (const reg::Value& v : key.values) rows.emplace_back(key.Path(), v.name, v.type, v.data);
    for (const auto& [folded, child] : key.children) Collect(*child, rows);
  }

  std::filesystem::path image_;
  std::unique_ptr<device::Device> device_;
};

using reg::TextBytes;

inline LONG SetBytes(HKEY key, const char16_t* name, DWORD type, const std::vector<uint8_t>& data) {
  return RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
}

inline LONG SetDword(HKEY key, const char16_t* name, DWORD value) {
  return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                        sizeof value);
}
