// LoadIconW, LoadImageW and LoadBitmapW on a device, with the program's compiled resources as a
// module's: the gdi objects they make, and how they fail.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/device_fixture.h"
#include "gdi/objects.h"
#include "res_builder.h"
#include <windows.h>

namespace {

// Every test runs against a device holding one module whose resources are the program's compiled
// resource bytes. Icons and bitmaps are therefore looked up by the same ids the program uses.
class ImageApiTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    velloran_ = AddModule(program_);
  }

  // The module is given a pointer into bytes, not a copy made here, so the vector must outlive the
  // handle. program_ is a fixture member, and broken stays alive until its test ends. Each call
  // adds a new handle, even though the module name is the same.
  HMODULE AddModule(const std::vector<uint8_t>& bytes) {
    auto module = std::make_unique<kernel::Module>();
    module->name = u"\\Windows\\test.dll";
    module->resources = bytes.data();
    module->resources_size = bytes.size();
    return kernel::FromValue<HMODULE>(kernel().handles().Add(std::move(module)));
  }

  // Looks the handle up in the kernel's handle table as an icon object. The tests treat a null
  // result as meaning no icon stands behind the handle.
  const gdi::Icon* IconOf(HICON icon) {
    return kernel().handles().Get<gdi::Icon>(kernel::ToValue(icon));
  }

  const std::vector<uint8_t> program_ = restest::VelloranRes();
  HMODULE velloran_ = nullptr;
};

TEST_F(ImageApiTest, IconsLoadAtTheSizeAskedForOrTheDefaultSize) {
  for (int id :
       {110, 144, 145, 146, 147, 148, 155, 156, 157, 158, 159, 160, 161, 174, 180, 181, 182, 183}) {
    SCOPED_TRACE(id);
    // An explicit 16 x 16 request, against the LoadIconW call below that gives no size and so
    // takes the default from system metrics, which the VGA fixture changes.
    const gdi::Icon* small = IconOf(static_cast<HICON>(
        LoadImageW(velloran_, MAKEINTRESOURCE(id), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR)));
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->width, 16);
    EXPECT_EQ(small->height, 16);
    const gdi::Icon* large = IconOf(LoadIconW(velloran_, MAKEINTRESOURCE(id)));
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->width, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(large->height, GetSystemMetrics(SM_CYICON));
  }
}

TEST_F(ImageApiTest, AppIconKeepsItsPicture) {
  const gdi::Icon* icon = IconOf(
      static_cast<HICON>(LoadImageW(velloran_, MAKEINTRESOURCE(110), IMAGE_ICON, 16, 16, 0)));
  ASSERT_NE(icon, nullptr);
  // pixels() runs row by row, 16 to a row, so index 11 * 16 + 7 is column 7 of row 11. That is the
  // same point pictures_test reads as at(7, 11), and >> 24 takes its alpha byte.
  EXPECT_EQ(icon->pixels()[0] >> 24, 0u);               // transparent corner
  EXPECT_EQ(icon->pixels()[11 * 16 + 7], 0xFFFFFFFFu);  // the foot of the white V
  // Another size is stretched from the nearest image: 24 x 24 is shrunk from 32 x 32.
  const gdi::Icon* odd = IconOf(
      static_cast<HICON>(LoadImageW(velloran_, MAKEINTRESOURCE(110), IMAGE_ICON, 24, 24, 0)));
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->width, 24);
  EXPECT_EQ(odd->pixels()[0] >> 24, 0u);
}

TEST_F(ImageApiTest, AnIconLoadedAgainIsANewHandleOnTheSamePicture) {
  auto load = [&](int size) {
    return static_cast<HICON>(
        LoadImageW(velloran_, MAKEINTRESOURCE(110), IMAGE_ICON, size, size, 0));
  };
  HICON first = load(16);
  HICON again = load(16);
  HICON larger = load(32);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(again, nullptr);
  ASSERT_NE(larger, nullptr);
  EXPECT_NE(first, again);
  // argb is compared as a pointer here. Two loads at one size share one pixel buffer while each
  // gets its own handle, and the 32 x 32 load has a buffer of its own.
  EXPECT_EQ(IconOf(first)->argb, IconOf(again)->argb);
  EXPECT_NE(IconOf(first)->argb, IconOf(larger)->argb);
  // Destroying one leaves the other whole.
  const std::vector<uint32_t> pixels = *IconOf(again)->argb;
  EXPECT_TRUE(DestroyIcon(first));
  ASSERT_NE(IconOf(again), nullptr);
  EXPECT_EQ(*IconOf(again)->argb, pixels);
  EXPECT_EQ(IconOf(again)->pixels()[11 * 16 + 7], 0xFFFFFFFFu);
}

TEST_F(ImageApiTest, BitmapsLoadAtTheirSize) {
  const struct {
    int id, width, height;
  } cases[] = {{150, 96, 16}, {175, 240, 4}, {176, 240, 4}, {184, 320, 4}, {185, 320, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    HBITMAP bitmap = LoadBitmapW(velloran_, MAKEINTRESOURCE(c.id));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    // GetObjectW must fill the whole BITMAP, returning sizeof info, before width and height are
    // worth reading.
    ASSERT_EQ(GetObjectW(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, c.width);
    EXPECT_EQ(info.bmHeight, c.height);
  }
}

TEST_F(ImageApiTest, MissingOrBrokenPicturesFailWithTheDevicesErrors) {
  // A group whose image is missing, and one whose image is no image.
  std::vector<uint8_t> group = {0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0, 0, 0, 0, 0, 7, 0};
  // Ids 1 to 4 in this module each break a different step of loading. Group 3 is built from the
  // same bytes as group 1 with one byte changed after group 1 was added, and it is expected to
  // fail as a bad format rather than as a missing name.
  const std::vector<uint8_t> broken = restest::ResBuilder()
                                          .Add(uint16_t{14}, uint16_t{1}, group)
                                          .Add(uint16_t{14}, uint16_t{2}, {0, 0, 1, 0, 0, 0})
                                          .Add(uint16_t{14}, uint16_t{3},
                                               [&] {
                                                 group[18] = 8;
                                                 return group;
                                               }())
                                          .Add(uint16_t{3}, uint16_t{8}, {1, 2, 3})
                                          .Add(uint16_t{2}, uint16_t{4}, {40, 0, 0})
                                          .bytes();
  HMODULE bad = AddModule(broken);
  const struct {
    const char* what;
    HMODULE module;
    int id;
    UINT type;
    int cx;
    DWORD error;
  } cases[] = {
      {"unknown icon", velloran_, 999, IMAGE_ICON, 16, ERROR_RESOURCE_NAME_NOT_FOUND},
      {"an icon's id as a bitmap", velloran_, 110, IMAGE_BITMAP, 0, ERROR_RESOURCE_NAME_NOT_FOUND},
      {"image of the group missing", bad, 1, IMAGE_ICON, 16, ERROR_RESOURCE_NAME_NOT_FOUND},
      {"empty group", bad, 2, IMAGE_ICON, 16, ERROR_BAD_FORMAT},
      {"image of the group broken", bad, 3, IMAGE_ICON, 16, ERROR_BAD_FORMAT},
      {"broken bitmap", bad, 4, IMAGE_BITMAP, 0, ERROR_BAD_FORMAT},
      {"cursor", velloran_, 110, IMAGE_CURSOR, 16, ERROR_NOT_SUPPORTED},
      {"unknown kind of image", velloran_, 110, 7, 16, ERROR_INVALID_PARAMETER},
      {"negative size", velloran_, 110, IMAGE_ICON, -16, ERROR_INVALID_PARAMETER},
      {"size beyond any screen", velloran_, 110, IMAGE_ICON, 1 << 20, ERROR_INVALID_PARAMETER},
      {"made-up module", kernel::FromValue<HMODULE>(0x7FF0), 110, IMAGE_ICON, 16,
       ERROR_INVALID_HANDLE},
      {"system images", nullptr, 32512, IMAGE_ICON, 16, ERROR_RESOURCE_NAME_NOT_FOUND},
  };
  // Icon handles are counted before and after the loop, so a failed load that leaves an icon
  // object behind shows up as a changed count.
  const size_t icons_before = kernel().handles().Count(kernel::ObjectType::Icon);
  // A picture that could not be drawn fails again the same way when asked for again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      // Clearing the error first means a load that returns null without setting an error fails the
      // check below, instead of passing on a code left from an earlier case.
      SetLastError(0);
      // c.cx is passed as both the width and the height.
      EXPECT_EQ(LoadImageW(c.module, MAKEINTRESOURCE(c.id), c.type, c.cx, c.cx, 0), nullptr);
      EXPECT_EQ(GetLastError(), c.error);
    }
  }
  EXPECT_EQ(kernel().handles().Count(kernel::ObjectType::Icon), icons_before);
  // Here only the null result is checked; error codes are covered through LoadImageW above.
  EXPECT_EQ(LoadIconW(velloran_, MAKEINTRESOURCE(999)), nullptr);
  EXPECT_EQ(LoadBitmapW(velloran_, MAKEINTRESOURCE(999)), nullptr);
}

class VgaImageApiTest : public ImageApiTest {
 protected:
  // The screen size is set in the constructor, which gtest runs before SetUp, so it is already in
  // place when the base fixture's SetUp runs.
  VgaImageApiTest() {
    screen_width_ = 480;
    screen_height_ = 640;
  }
};

TEST_F(VgaImageApiTest, DefaultIconSizeFollowsTheScreen) {
  const gdi::Icon* icon = IconOf(LoadIconW(velloran_, MAKEINTRESOURCE(110)));
  ASSERT_NE(icon, nullptr);
  // In the base fixture the default size is whatever SM_CXICON reports; on this 480 x 640 screen
  // the default icon is expected at 64 x 64.
  EXPECT_EQ(icon->width, 64);
  EXPECT_EQ(icon->height, 64);
}

}  // namespace
