#include "image_files.h"

namespace picturegen {
namespace {

constexpr uint32_t kInfoHeaderSize = 40;

void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

uint32_t RowBytes(int width, int bits) {
  return ((static_cast<uint32_t>(width) * bits + 31) / 32) * 4;
}

// BITMAPINFOHEADER, uncompressed.
void PutInfoHeader(std::vector<uint8_t>& out, int width, int height, int bits,
                   uint32_t image_size) {
  Put32(out, kInfoHeaderSize);
  Put32(out, static_cast<uint32_t>(width));
  Put32(out, static_cast<uint32_t>(height));
  Put16(out, 1);  // planes
  Put16(out, static_cast<uint32_t>(bits));
  Put32(out, 0);  // BI_RGB
  Put32(out, image_size);
  Put32(out, 2835);  // 72 dots per inch, as pixels per metre
  Put32(out, 2835);
  Put32(out, 0);  // colours used
  Put32(out, 0);  // colours important
}

// One icon image: the header (height doubled for the two masks), the colour rows bottom-up in
// BGRA, then the AND mask rows bottom-up with 1 for transparent pixels.
std::vector<uint8_t> IconImage(const Image& image) {
  const uint32_t colour_size = RowBytes(image.width, 32) * image.height;
  const uint32_t mask_row = RowBytes(image.width, 1);
  std::vector<uint8_t> out;
  PutInfoHeader(out, image.width, image.height * 2, 32, colour_size + mask_row * image.height);
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const uint32_t p = image.at(x, y);
      const bool opaque = (p >> 24) != 0;
      out.push_back(opaque ? static_cast<uint8_t>(p) : 0);
      out.push_back(opaque ? static_cast<uint8_t>(p >> 8) : 0);
      out.push_back(opaque ? static_cast<uint8_t>(p >> 16) : 0);
      out.push_back(static_cast<uint8_t>(p >> 24));
    }
  }
  for (int y = image.height - 1; y >= 0; --y) {
    std::vector<uint8_t> row(mask_row, 0);
    for (int x = 0; x < image.width; ++x)
      if ((image.at(x, y) >> 24) == 0) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

std::vector<uint8_t> BmpFile(const Image& image) {
  const uint32_t row_bytes = RowBytes(image.width, 24);
  const uint32_t image_size = row_bytes * image.height;
  const uint32_t offset = 14 + kInfoHeaderSize;
  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + image_size);
  Put32(out, 0);  // reserved
  Put32(out, offset);
  PutInfoHeader(out, image.width, image.height, 24, image_size);
  for (int y = image.height - 1; y >= 0; --y) {
    const size_t row_start = out.size();
    for (int x = 0; x < image.width; ++x) {
      const uint32_t p = image.at(x, y);
      out.push_back(static_cast<uint8_t>(p));
      out.push_back(static_cast<uint8_t>(p >> 8));
      out.push_back(static_cast<uint8_t>(p >> 16));
    }
    out.resize(row_start + row_bytes, 0);
  }
  return out;
}

std::vector<uint8_t> IcoFile(const std::vector<Image>& images) {
  std::vector<std::vector<uint8_t>> bodies;
  for (const Image& image : images) bodies.push_back(IconImage(image));
  std::vector<uint8_t> out;
  Put16(out, 0);  // reserved
  Put16(out, 1);  // icon, not cursor
  Put16(out, static_cast<uint32_t>(images.size()));
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    out.push_back(static_cast<uint8_t>(images[i].width));  // 256 is written as 0
    out.push_back(static_cast<uint8_t>(images[i].height));
    out.push_back(0);  // no palette
    out.push_back(0);
    Put16(out, 1);   // planes
    Put16(out, 32);  // bits per pixel
    Put32(out, static_cast<uint32_t>(bodies[i].size()));
    Put32(out, offset);
    offset += static_cast<uint32_t>(bodies[i].size());
  }
  for (const auto& body : bodies) out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace picturegen
