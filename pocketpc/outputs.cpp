/*
 * Reads a device's screen from its Gdi framebuffer and writes the runner's two output files: the
 * screen encoded as PNG and the state dump serialized. Each goes through WriteHostFile, which does
 * the writing.
 */
#include "pocketpc/outputs.h"

#include <png.h>

#include <vector>

#include "device/device.h"
#include "device/state_dump.h"
#include "gdi/gdi.h"
#include "hardware/hardware.h"
#include "kernel/text.h"
#include "pocketpc/host_files.h"

namespace pocketpc {

namespace {

// The framebuffer as an 8-bit RGB PNG; empty when libpng cannot make one.
std::string ScreenPng(const ScreenView& screen) {
  std::vector<png_byte> rgb;
  rgb.reserve(static_cast<size_t>(screen.width) * screen.height * 3);
  // Rows are copied packed, stride pixels apart in the source but width apart here, which is what
  // libpng's row stride of 0 (packed rows) expects.
  for (int y = 0; y < screen.height; ++y) {
    const uint32_t* row = screen.pixels + static_cast<ptrdiff_t>(y) * screen.stride;
    for (int x = 0; x < screen.width; ++x) {
      // Each 0x00RRGGBB pixel gives three bytes: 0x00336699 becomes 0x33, 0x66, 0x99.
      rgb.push_back(static_cast<png_byte>(row[x] >> 16));
      rgb.push_back(static_cast<png_byte>(row[x] >> 8));
      rgb.push_back(static_cast<png_byte>(row[x]));
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(screen.width);
  image.height = static_cast<png_uint_32>(screen.height);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;  // first asked for, then filled
  std::string png;
  // A null buffer makes libpng report the size it needs; the second call writes into a buffer of
  // that size.
  if (png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
    png.resize(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr))
      png.clear();
    // Trimmed to the size the second call reports, never grown.
    png.resize(std::min<size_t>(png.size(), size));
  }
  png_image_free(&image);
  return png;
}

}  // namespace

ScreenView Screen(device::Device& device) {
  const gdi::Gdi& gdi = device.gdi();
  return {.pixels = gdi.pixels(),
          .width = gdi.width(),
          .height = gdi.height(),
          .stride = gdi.stride(),
          .dark = !device.hardware().display_on()};
}

std::optional<std::string> WriteScreenshot(device::Device& device,
                                           const std::filesystem::path& file) {
  std::string png = ScreenPng(Screen(device));
  if (png.empty()) return "the screen cannot be made a PNG";
  return WriteHostFile(file, png);
}

std::optional<std::string> WriteState(device::Device& device, const std::filesystem::path& file,
                                      const std::vector<std::string>& registry_keys) {
  std::vector<std::u16string> keys;
  for (const std::string& key : registry_keys) keys.push_back(kernel::Utf16(key));
  // Registry key names go to the dump as UTF-16; the JSON text ends with a newline.
  return WriteHostFile(file, device::StateDump(device, keys).dump(2) + '\n');
}

}  // namespace pocketpc
