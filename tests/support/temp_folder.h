// A fresh, empty folder under the system's temporary folder, unique to this test process and
// call, named for what it holds; and its removal.
#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

inline std::filesystem::path NewTempFolder(const std::string& kind) {
  static std::atomic<int> counter{0};
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("velloran-" + kind + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

inline void RemoveTempFolder(const std::filesystem::path& folder) {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
