// Reading the platform's own sources, for the tests that check how the platform is built: which
// headers a file reaches, which functions the API headers declare and how they are defined.
#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace source_reading {

namespace fs = std::filesystem;

inline const fs::path& PlatformFolder() {
  static const fs::path folder = fs::path(VELLORAN_SOURCE_DIR) / "platform";
  return folder;
}

inline std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text without its comments (// to the end of the line, and /* */), strings kept.
inline std::string WithoutComments(const std::string& text) {
  std::string kept;
  kept.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "//") == 0) {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (text.compare(i, 2, "/*") == 0) {
      size_t end = text.find("*/", i + 2);
      i = end == std::string::npos ? text.size() : end + 1;
      continue;
    }
    if (i < text.size()) kept += text[i];
  }
  return kept;
}

// Every file under a folder with the given extension, in a stable order.
inline std::vector<fs::path> FilesUnder(const fs::path& folder, const std::string& extension) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == extension)
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace source_reading
