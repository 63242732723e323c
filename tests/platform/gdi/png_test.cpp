#include <png.h>

#include <filesystem>
#include <vector>

#include "gdi_fixture.h"

namespace {

using PngTest = GdiTest;

TEST_F(PngTest, ScreenshotReadsBackWithTheSamePixels) {
  HDC dc = GetDC(nullptr);
  for (int i = 0; i < 240; ++i) SetPixel(dc, i, i, RGB(i, 255 - i, i / 2));
  RECT r{0, 300, 240, 320};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  ReleaseDC(nullptr, dc);
  std::filesystem::path file = image() / "shot.png";
  ASSERT_TRUE(gdi().WritePng(file));

  png_image read{};
  read.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&read, file.c_str()));
  read.format = PNG_FORMAT_RGB;
  ASSERT_EQ(read.width, 240u);
  ASSERT_EQ(read.height, 320u);
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(read));
  ASSERT_TRUE(png_image_finish_read(&read, nullptr, rgb.data(), 0, nullptr));
  size_t mismatches = 0;
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 240; ++x) {
      const png_byte* p = &rgb[(static_cast<size_t>(y) * 240 + x) * 3];
      mismatches += RGB(p[0], p[1], p[2]) != Screen(x, y);
    }
  EXPECT_EQ(mismatches, 0u);
  EXPECT_EQ(Screen(10, 10), RGB(10, 245, 5));
}

TEST_F(PngTest, UnwritablePlaceFailsAndLeavesNothing) {
  std::filesystem::path file = image() / "missing-folder" / "shot.png";
  EXPECT_FALSE(gdi().WritePng(file));
  EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

}  // namespace
