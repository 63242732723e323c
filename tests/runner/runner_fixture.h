// A temporary image folder per test, and a session on it that runs script text.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "pocketpc/image_folder.h"
#include "pocketpc/script.h"
#include "pocketpc/script_runner.h"
#include "pocketpc/session.h"
#include "support/temp_folder.h"

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = NewTempFolder("runner");
    pocketpc::PrepareImageFolder(image(), false);
  }

  void TearDown() override {
    session_.reset();
    RemoveTempFolder(folder_);
  }

  // The device image; files the test writes go next to it, in folder().
  std::filesystem::path image() const { return folder_ / "image"; }
  const std::filesystem::path& folder() const { return folder_; }

  device::Options DeviceOptions() const {
    device::Options options;
    options.image = image();
    return options;
  }

  // A session on the image; one running already ends first, as it holds the image's lock.
  pocketpc::Session& Start() {
    session_.reset();
    session_ = std::make_unique<pocketpc::Session>(DeviceOptions());
    return *session_;
  }
  // Ends the device as if its battery were pulled.
  void PullBattery() { session_.reset(); }
  device::Device& device() { return session_->device(); }

  // Reads and runs script text on the session; the error of the line that failed, if any.
  std::optional<pocketpc::ScriptError> Run(const std::string& text) {
    pocketpc::ParsedScript script = pocketpc::ParseScript(text);
    if (script.error) return script.error;
    return pocketpc::RunScript(device(), script.commands);
  }

  static nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
  }

  static std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The top-level window with this title in a state dump, or null.
  static const nlohmann::json* FindWindow(const nlohmann::json& state, const std::string& title) {
    for (const nlohmann::json& window : state.at("windows"))
      if (window.at("title") == title) return &window;
    return nullptr;
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<pocketpc::Session> session_;
};
