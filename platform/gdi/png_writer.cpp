// The screenshot: the framebuffer written as an 8-bit RGB PNG with libpng.
#include <cstdio>
#include <vector>

#include <png.h>

#include "gdi/gdi.h"

namespace gdi {

bool Gdi::WritePng(const std::filesystem::path& path) const {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(screen_.width);
  image.height = static_cast<png_uint_32>(screen_.height);
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb;
  rgb.reserve(screen_.pixels.size() * 3);
  for (uint32_t pixel : screen_.pixels) {
    rgb.push_back(static_cast<png_byte>(pixel >> 16));
    rgb.push_back(static_cast<png_byte>(pixel >> 8));
    rgb.push_back(static_cast<png_byte>(pixel));
  }
  // Written beside the target and renamed over it, so that a failure leaves no half a file and
  // an older screenshot stays whole.
  std::filesystem::path temporary = path;
  temporary += ".part";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  bool written = png_image_write_to_stdio(&image, file, 0, rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  written = std::fclose(file) == 0 && written;
  std::error_code error;
  if (written) std::filesystem::rename(temporary, path, error);
  if (!written || error) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace gdi
