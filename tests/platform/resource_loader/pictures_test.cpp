// Icon groups and device-independent bitmaps: the program's own pictures, hand-made images in
// the other forms the format allows, and malformed ones.
#include <gtest/gtest.h>

#include <vector>

#include "res_builder.h"
#include "resource_loader/dib.h"
#include "resource_loader/icon_group.h"
#include "resource_loader/res_file.h"

namespace {

using res::ResId;
using restest::ResBuilder;

// The statics parse the program's resources once per process and reuse the index for every lookup.
// A missing entry records a non-fatal failure naming the type and id, then returns an empty span,
// so the caller's parse or decode fails on its own check instead of reading through a null
// pointer.
std::span<const uint8_t> ProgramData(uint16_t type, uint16_t name) {
  static const std::vector<uint8_t> bytes = restest::VelloranRes();
  static const std::optional<res::ResIndex> index = res::ResIndex::Build(bytes);
  const res::ResEntry* entry =
      index ? index->Find(ResId::Ordinal(type), ResId::Ordinal(name)) : nullptr;
  EXPECT_NE(entry, nullptr) << "type " << type << " name " << name;
  return entry ? entry->data : std::span<const uint8_t>();
}

// Resource type numbers, passed as ordinals to ProgramData.
constexpr uint16_t kBitmap = 2, kIcon = 3, kGroupIcon = 14;

TEST(ProgramPictures, EveryIconComesAt16And32WithTransparentCorners) {
  for (uint16_t id :
       {110, 144, 145, 146, 147, 148, 155, 156, 157, 158, 159, 160, 161, 174, 180, 181, 182, 183}) {
    SCOPED_TRACE(id);
    const std::vector<res::IconGroupEntry> entries =
        res::ParseIconGroup(ProgramData(kGroupIcon, id));
    // Each group holds exactly two images. The sum checked after the loop requires their widths to
    // add up to 16 + 32, without fixing which one comes first.
    ASSERT_EQ(entries.size(), 2u);
    for (const res::IconGroupEntry& entry : entries) {
      EXPECT_EQ(entry.bit_count, 32);
      const std::optional<res::Pixels> pixels =
          res::DecodeIconImage(ProgramData(kIcon, entry.icon_id));
      ASSERT_TRUE(pixels);
      EXPECT_EQ(pixels->width, entry.width);
      EXPECT_EQ(pixels->height, entry.height);
      EXPECT_EQ(pixels->at(0, 0) >> 24, 0u) << "corner shows";
      size_t opaque = 0;
      // Counts fully opaque pixels. A 16 x 16 image needs at least 256 / 20 = 12 of them, and a 32
      // x 32 image at least 1024 / 20 = 51.
      for (uint32_t p : pixels->argb) opaque += (p >> 24) == 0xFF;
      EXPECT_GE(opaque, pixels->argb.size() / 20) << "too little is drawn";
    }
    EXPECT_EQ(entries[0].width + entries[1].width, 48);
  }
}

TEST(ProgramPictures, AppIconShowsItsWhiteVOnBlue) {
  const std::vector<res::IconGroupEntry> entries =
      res::ParseIconGroup(ProgramData(kGroupIcon, 110));
  const res::IconGroupEntry* small = res::ChooseIconEntry(entries, 16, 16);
  ASSERT_NE(small, nullptr);
  const std::optional<res::Pixels> pixels =
      res::DecodeIconImage(ProgramData(kIcon, small->icon_id));
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->at(7, 11), 0xFFFFFFFFu);              // the foot of the V
  // The mask keeps only the alpha and blue bytes of 0xAARRGGBB, so red and green are ignored, and
  // the pixel must be opaque with a blue byte of 0xD0.
  EXPECT_EQ(pixels->at(7, 6) & 0xFF0000FF, 0xFF0000D0u);  // blue beside it
}

TEST(ProgramPictures, BitmapsHaveTheirSizesAt24BitsPerPixel) {
  const struct {
    uint16_t id;
    int width, height;
  } cases[] = {{150, 96, 16}, {175, 240, 4}, {176, 240, 4}, {184, 320, 4}, {185, 320, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const std::span<const uint8_t> data = ProgramData(kBitmap, c.id);
    ASSERT_GE(data.size(), 40u);
    // The bit count sits at offset 14 of the 40-byte header, after the header size, width, height
    // and plane count (4 + 4 + 4 + 2 bytes), which is also where MakeDib writes it.
    EXPECT_EQ(restest::Word(data.data() + 14), 24);
    const std::optional<res::Pixels> pixels = res::DecodeBitmap(data);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, c.width);
    EXPECT_EQ(pixels->height, c.height);
  }
}

TEST(IconGroup, ChoosesTheImageClosestInSize) {
  // The two 32 x 32 entries differ only in their third field, 24 against 32, and the exact 32 x 32
  // case expects id 3, the one with more colours.
  const std::vector<res::IconGroupEntry> entries = {
      {16, 16, 32, 1}, {32, 32, 24, 2}, {32, 32, 32, 3}, {48, 48, 32, 4}};
  const struct {
    int cx, cy;
    uint16_t id;
  } cases[] = {
      {16, 16, 1}, {32, 32, 3},  // exact, and the one with more colours
      {20, 20, 1}, {40, 40, 4},  // nearest
      {24, 24, 3},               // halfway: the larger, to shrink
      {40, 24, 3},               // width and height both count
  };
  // For 40 x 24 the 32 x 32 image is 8 off in each direction. The 48 x 48 image is 24 off in
  // height and the 16 x 16 image 24 off in width, so id 3 wins because both sides are counted.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.cx) + "x" + std::to_string(c.cy));
    const res::IconGroupEntry* chosen = res::ChooseIconEntry(entries, c.cx, c.cy);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->icon_id, c.id);
  }
  // An empty list gives null rather than any entry.
  EXPECT_EQ(res::ChooseIconEntry({}, 16, 16), nullptr);
}

TEST(IconGroup, MalformedDirectoriesGiveNoEntries) {
  std::vector<uint8_t> group;
  // The directory starts with three 16-bit words. The third is the entry count, set to 1 further
  // down, and the second is changed to 2 below to make a cursor directory. Each entry is the 14
  // bytes inserted next. When two entries are announced and only one is present, the whole
  // directory is refused, not cut down to one entry.
  ResBuilder::Put16(group, 0);
  ResBuilder::Put16(group, 1);
  ResBuilder::Put16(group, 2);  // two entries announced, one present
  group.insert(group.end(), {0, 0, 0, 0, 1, 0, 32, 0, 0, 0, 0, 0, 9, 0});
  EXPECT_TRUE(res::ParseIconGroup(group).empty());
  group[4] = 1;
  const std::vector<res::IconGroupEntry> one = res::ParseIconGroup(group);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].width, 256);  // a zero byte means 256
  EXPECT_EQ(one[0].icon_id, 9);
  group[2] = 2;  // a cursor directory
  EXPECT_TRUE(res::ParseIconGroup(group).empty());
  // Five bytes cannot hold the three header words, so the parse gives nothing.
  EXPECT_TRUE(res::ParseIconGroup(std::span<const uint8_t>(group.data(), 5)).empty());
}

// --- Hand-made DIBs --------------------------------------------------------------------------

// A DIB of `width` x `height` pixels at `bits` per pixel; icon images double the height in the
// header and append the AND mask. Pixels are given top row first as 0xAARRGGBB.
std::vector<uint8_t> MakeDib(int width, int height, int bits, const std::vector<uint32_t>& argb,
                             bool icon, const std::vector<bool>& transparent = {},
                             bool top_down = false) {
  // The header is 40 bytes: size, width, height, planes and bits, then six zero 32-bit words for
  // compression, image size, the two resolutions and the two palette counts.
  std::vector<uint8_t> out;
  ResBuilder::Put32(out, 40);
  ResBuilder::Put32(out, static_cast<uint32_t>(width));
  // The height is negative for a top-down image. For an icon it is doubled so the header covers
  // the colour rows plus the mask, giving 4 for a 2 x 2 icon.
  ResBuilder::Put32(out, static_cast<uint32_t>(top_down ? -height : (icon ? 2 : 1) * height));
  ResBuilder::Put16(out, 1);
  ResBuilder::Put16(out, static_cast<uint32_t>(bits));
  for (int i = 0; i < 6; ++i) ResBuilder::Put32(out, 0);
  // Each row is padded to a multiple of 4 bytes. For example, 3 pixels at 24 bits take 9 bytes, so
  // (72 + 31) / 32 * 4 = 12.
  const size_t row = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
  for (int r = 0; r < height; ++r) {
    // A bottom-up image stores the last picture row first, so y counts down while r counts up.
    const int y = top_down ? r : height - 1 - r;
    const size_t start = out.size();
    for (int x = 0; x < width; ++x) {
      const uint32_t p = argb[static_cast<size_t>(y) * width + x];
      // Each pixel is written blue, green, red, with alpha added only at 32 bits.
      out.insert(out.end(), {static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8),
                             static_cast<uint8_t>(p >> 16)});
      if (bits == 32) out.push_back(static_cast<uint8_t>(p >> 24));
    }
    out.resize(start + row, 0);
  }
  if (icon) {
    // Mask rows hold one bit per pixel, leftmost pixel in the highest bit, padded to 4 bytes, and
    // are always written last row first. A 2-pixel row takes 4 bytes with bits 0x80 and 0x40. A
    // set bit marks a transparent pixel, and an empty transparent list leaves every pixel opaque.
    const size_t mask_row = (static_cast<size_t>(width) + 31) / 32 * 4;
    for (int y = height - 1; y >= 0; --y) {
      std::vector<uint8_t> bits_row(mask_row, 0);
      for (int x = 0; x < width; ++x)
        if (!transparent.empty() && transparent[static_cast<size_t>(y) * width + x])
          bits_row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      out.insert(out.end(), bits_row.begin(), bits_row.end());
    }
  }
  return out;
}

// In the first case pixel 0 has alpha 0x80, so the stored alpha is kept and the result equals the
// input. When every alpha is 0, unmasked pixels get alpha 0xFF and masked ones become 0 in all
// four bytes, colour included, so 0x00445566 comes out as 0.
TEST(Dib, IconTransparencyComesFromAlphaOrElseFromTheMask) {
  const std::vector<uint32_t> colours = {0x80112233, 0x00445566, 0x00778899, 0xFFAABBCC};
  const std::vector<bool> mask = {false, true, true, false};
  const struct {
    const char* what;
    int bits;
    std::vector<uint32_t> argb;
    std::vector<uint32_t> expected;
  } cases[] = {
      {"32 bits with alpha: the mask is not read",
       32,
       colours,
       {0x80112233, 0x00445566, 0x00778899, 0xFFAABBCC}},
      {"32 bits all alpha 0: the mask decides",
       32,
       {0x00112233, 0x00445566, 0, 0x00AABBCC},
       {0xFF112233, 0, 0, 0xFFAABBCC}},
      {"24 bits: the mask decides", 24, colours, {0xFF112233, 0, 0, 0xFFAABBCC}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<res::Pixels> pixels =
        res::DecodeIconImage(MakeDib(2, 2, c.bits, c.argb, true, mask));
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->argb, c.expected);
  }
}

TEST(Dib, BitmapRowsComeTopFirstEitherWayAndOpaque) {
  const std::vector<uint32_t> argb = {0x00010203, 0x00040506, 0x00070809,
                                      0x000A0B0C, 0x000D0E0F, 0x00101112};
  for (bool top_down : {false, true}) {
    for (int bits : {24, 32}) {
      SCOPED_TRACE(std::to_string(bits) + (top_down ? " top-down" : " bottom-up"));
      const std::optional<res::Pixels> pixels =
          res::DecodeBitmap(MakeDib(3, 2, bits, argb, false, {}, top_down));
      ASSERT_TRUE(pixels);
      ASSERT_EQ(pixels->width, 3);
      ASSERT_EQ(pixels->height, 2);
      // The inputs carry alpha 0, yet every decoded pixel is opaque, even at 32 bits. The pixels
      // also come out top row first whichever way the rows were stored.
      for (size_t i = 0; i < argb.size(); ++i) EXPECT_EQ(pixels->argb[i], argb[i] | 0xFF000000u);
    }
  }
}

TEST(Dib, MalformedOrUnreadImagesAreRefused) {
  const std::vector<uint32_t> four(4, 0xFF000000);
  const std::vector<uint8_t> good = MakeDib(2, 2, 24, four, false);
  // with() copies the good image and writes value little-endian over width bytes at offset. The
  // offsets follow MakeDib's header: 4 width, 12 planes, 14 bits, 16 compression, 32 a palette
  // count. 0xFFFFFFFE read as a signed width is -2.
  auto with = [&](size_t offset, uint32_t value, size_t width = 4) {
    std::vector<uint8_t> bytes = good;
    for (size_t i = 0; i < width; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    return bytes;
  };
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 39)},
      {"pixels cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"header size past the end", with(0, 4096)},
      {"8 bits per pixel", with(14, 8, 2)},
      {"compressed", with(16, 1)},
      {"two planes", with(12, 2, 2)},
      {"zero width", with(4, 0)},
      {"negative width", with(4, 0xFFFFFFFE)},
      {"width beyond any screen", with(4, 1u << 30)},
      {"palette past the end", with(32, 200)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(res::DecodeBitmap(c.bytes));
  }
  EXPECT_TRUE(res::DecodeBitmap(good));
  // An icon image needs its mask unless its alpha says everything, and an even header height.
  const std::vector<uint8_t> icon = MakeDib(2, 2, 24, four, true);
  EXPECT_TRUE(res::DecodeIconImage(icon));
  EXPECT_FALSE(res::DecodeIconImage(std::span<const uint8_t>(icon.data(), icon.size() - 1)));
  std::vector<uint8_t> odd = icon;
  // Byte 8 is the low byte of the height, changed from 4 to 3 to give an odd doubled height.
  odd[8] = 3;
  EXPECT_FALSE(res::DecodeIconImage(odd));
}

TEST(Dib, ResizingTakesTheNearestPixel) {
  // Growing 2 x 2 to 4 x 4 repeats each pixel twice across and down. Shrinking back lands exactly
  // on the originals, and 1 x 2 keeps the left pixel of each row: 1 and 3.
  const res::Pixels two_by_two{2, 2, {1, 2, 3, 4}};
  EXPECT_EQ(res::Resized(two_by_two, 4, 4).argb,
            (std::vector<uint32_t>{1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4}));
  EXPECT_EQ(res::Resized(res::Resized(two_by_two, 4, 4), 2, 2).argb, two_by_two.argb);
  EXPECT_EQ(res::Resized(two_by_two, 1, 2).argb, (std::vector<uint32_t>{1, 3}));
}

}  // namespace
