/*
 * Decodes uncompressed 24- and 32-bit DIB resources into top-first 0xAARRGGBB pixels and rescales
 * them. ReadLayout checks the header and that every pixel row lies inside the data, so ReadColours
 * can index rows with no further checks. DecodeBitmap and DecodeIconImage share that path and
 * differ only in how the height is read and how alpha is settled.
 */
#include "resource_loader/dib.h"

namespace res {
namespace {

constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kRgbUncompressed = 0;

// Little-endian, read byte by byte, so the data needs no alignment.
uint16_t Read16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t Read32(const uint8_t* p) {
  return Read16(p) | static_cast<uint32_t>(Read16(p + 2)) << 16;
}

struct DibLayout {
  int width = 0;
  int height = 0;  // of the image itself (icons: half the header's)
  bool top_down = false;
  int bits = 0;
  size_t bits_offset = 0;  // first pixel row
  size_t row_bytes = 0;
};

// Rows are padded to a whole DWORD: width 3 at 24 bits is 9 bytes, and (72 + 31) / 32 * 4 gives
// 12.
size_t RowBytes(int64_t width, int bits) {
  return static_cast<size_t>((width * bits + 31) / 32 * 4);
}

// Reads the header; height_divisor is 2 for icon images.
std::optional<DibLayout> ReadLayout(std::span<const uint8_t> data, int height_divisor) {
  if (data.size() < kInfoHeaderSize) return std::nullopt;
  const uint8_t* p = data.data();
  const uint32_t header_size = Read32(p);
  if (header_size < kInfoHeaderSize || header_size > data.size()) return std::nullopt;
  // Both fields are signed: a height of -32 means a top-down image of 32 rows.
  const int64_t width = static_cast<int32_t>(Read32(p + 4));
  int64_t height = static_cast<int32_t>(Read32(p + 8));
  const int bits = Read16(p + 14);
  const uint32_t compression = Read32(p + 16);
  const uint32_t colours_used = Read32(p + 32);
  if (Read16(p + 12) != 1 || compression != kRgbUncompressed || (bits != 24 && bits != 32))
    return std::nullopt;
  DibLayout layout;
  layout.top_down = height < 0 && height_divisor == 1;  // icon images are always bottom-up
  if (height < 0) {
    if (height_divisor != 1) return std::nullopt;
    height = -height;
  }
  // An icon header counts the colour rows and the mask rows together, so a height of 64 gives a
  // 32-row image.
  if (height % height_divisor != 0) return std::nullopt;
  height /= height_divisor;
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide)
    return std::nullopt;
  if (colours_used > 256) return std::nullopt;
  layout.width = static_cast<int>(width);
  layout.height = static_cast<int>(height);
  layout.bits = bits;
  // 24- and 32-bit images may still carry a palette, for displays with fewer colours.
  layout.bits_offset = header_size + static_cast<size_t>(colours_used) * 4;
  layout.row_bytes = RowBytes(width, bits);
  // Dividing instead of multiplying keeps the size check free of overflow. row_bytes is at least 4
  // here, because width is positive and bits is 24 or 32.
  if (layout.bits_offset > data.size() ||
      (data.size() - layout.bits_offset) / layout.row_bytes < static_cast<size_t>(height))
    return std::nullopt;
  return layout;
}

// The colour rows as 0xAARRGGBB, alpha from the data (32 bits) or 0xFF (24 bits).
Pixels ReadColours(std::span<const uint8_t> data, const DibLayout& layout) {
  Pixels image{layout.width, layout.height,
               std::vector<uint32_t>(static_cast<size_t>(layout.width) * layout.height)};
  // Stored bytes are blue, green, red, then alpha. For a bottom-up image, output row 0 reads
  // stored row height - 1.
  const int step = layout.bits / 8;
  for (int y = 0; y < layout.height; ++y) {
    const int row = layout.top_down ? y : layout.height - 1 - y;
    const uint8_t* src =
        data.data() + layout.bits_offset + static_cast<size_t>(row) * layout.row_bytes;
    for (int x = 0; x < layout.width; ++x, src += step) {
      const uint32_t alpha = step == 4 ? src[3] : 0xFF;
      image.argb[static_cast<size_t>(y) * layout.width + x] =
          alpha << 24 | static_cast<uint32_t>(src[2]) << 16 | static_cast<uint32_t>(src[1]) << 8 |
          src[0];
    }
  }
  return image;
}

}  // namespace

std::optional<Pixels> DecodeBitmap(std::span<const uint8_t> data) {
  const std::optional<DibLayout> layout = ReadLayout(data, 1);
  if (!layout) return std::nullopt;
  Pixels image = ReadColours(data, *layout);
  // Any 32-bit alpha is dropped, so every bitmap pixel is opaque.
  for (uint32_t& pixel : image.argb) pixel |= 0xFF000000u;
  return image;
}

std::optional<Pixels> DecodeIconImage(std::span<const uint8_t> data) {
  const std::optional<DibLayout> layout = ReadLayout(data, 2);
  if (!layout) return std::nullopt;
  Pixels image = ReadColours(data, *layout);
  bool has_alpha = false;
  // A 24-bit image skips the scan and always takes the mask.
  if (layout->bits == 32)
    for (uint32_t pixel : image.argb) has_alpha |= (pixel >> 24) != 0;
  if (has_alpha) return image;

  const size_t mask_row = RowBytes(layout->width, 1);
  // ReadLayout placed the colour rows inside the data, so mask_offset is at most data.size() and
  // the subtraction below cannot wrap. Each mask row is 1 bit per pixel padded to a DWORD: 4 bytes
  // for width 32.
  const size_t mask_offset = layout->bits_offset + layout->row_bytes * layout->height;
  if ((data.size() - mask_offset) / mask_row < static_cast<size_t>(layout->height))
    return std::nullopt;
  for (int y = 0; y < layout->height; ++y) {
    const uint8_t* mask =
        data.data() + mask_offset + static_cast<size_t>(layout->height - 1 - y) * mask_row;
    for (int x = 0; x < layout->width; ++x) {
      // Bits run from the high bit down, so x = 9 reads byte 1, bit 6.
      const bool transparent = (mask[x / 8] >> (7 - x % 8)) & 1;
      uint32_t& pixel = image.argb[static_cast<size_t>(y) * layout->width + x];
      pixel = transparent ? 0 : (pixel | 0xFF000000u);
    }
  }
  return image;
}

Pixels Resized(const Pixels& image, int width, int height) {
  if (width == image.width && height == image.height) return image;
  Pixels out{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    // The source index is floor(t * source / target), computed in 64 bits. Shrinking 32 to 16
    // makes x = 5 read column 10; stretching 32 to 48 makes x = 47 read column 31, so every read
    // stays in range.
    const int sy = static_cast<int>(static_cast<int64_t>(y) * image.height / height);
    for (int x = 0; x < width; ++x) {
      const int sx = static_cast<int>(static_cast<int64_t>(x) * image.width / width);
      out.argb[static_cast<size_t>(y) * width + x] = image.at(sx, sy);
    }
  }
  return out;
}

}  // namespace res
