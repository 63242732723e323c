// The image list: copies of icons by index, drawn at a point, behind a checked handle.
#include <commctrl.h>

#include <vector>

#include "gdi/objects_api.h"
#include "gdi_fixture.h"
#include "kernel/handles.h"

namespace {

class ImageListTest : public GdiTest {
 protected:
  // A square icon of one opaque colour (0x00RRGGBB).
  HICON SolidIcon(int size, uint32_t rgb) {
    // size * size is computed in size_t. Every pixel gets alpha 0xFF over the given colour, so the
    // icon is fully opaque.
    std::vector<uint32_t> argb(static_cast<size_t>(size) * size, 0xFF000000u | rgb);
    return gdi::CreateIconFromPixels(size, size, argb.data());
  }
  // Counts the live image-list handles in the kernel's handle table, so tests compare it with a
  // count taken at their start.
  size_t LiveLists() { return kernel().handles().Count(kernel::ObjectType::ImageList); }
};

TEST_F(ImageListTest, ReplaceAppendsOrReplacesAndRemoveTakesOneOrAll) {
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLORDDB | ILC_MASK, 1, 0);
  ASSERT_NE(list, nullptr);
  HICON red = SolidIcon(16, 0xFF0000), green = SolidIcon(16, 0x00FF00);
  // Index -1 appends and returns the new index, and an existing index is replaced in place and
  // returned. Index 3, one past the last of three images, fails with -1.
  EXPECT_EQ(ImageList_ReplaceIcon(list, -1, red), 0);
  EXPECT_EQ(ImageList_ReplaceIcon(list, -1, green), 1);
  EXPECT_EQ(ImageList_ReplaceIcon(list, -1, red), 2);
  EXPECT_EQ(ImageList_ReplaceIcon(list, 0, green), 0);  // replaces, adds nothing
  EXPECT_EQ(ImageList_ReplaceIcon(list, 3, green), -1);
  EXPECT_EQ(ImageList_GetImageCount(list), 3);
  // The images are copies: the icons may go at once.
  DestroyIcon(red);
  DestroyIcon(green);
  // After image 1 is removed two images remain, so index 2 is out of range and fails, while -1
  // removes every image.
  EXPECT_TRUE(ImageList_Remove(list, 1));
  EXPECT_EQ(ImageList_GetImageCount(list), 2);
  EXPECT_FALSE(ImageList_Remove(list, 2));
  EXPECT_TRUE(ImageList_Remove(list, -1));
  EXPECT_EQ(ImageList_GetImageCount(list), 0);
  EXPECT_TRUE(ImageList_Destroy(list));
}

TEST_F(ImageListTest, DrawsTheImageAtItsSizeWhereAsked) {
  PaintScreen(RGB(255, 255, 255));
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLORDDB | ILC_MASK, 1, 0);
  HICON blue = SolidIcon(32, 0x0000FF);  // a large icon shrinks to the list's size
  ImageList_ReplaceIcon(list, -1, blue);
  HDC dc = GetDC(nullptr);
  // Clearing the draw record first makes this ImageList_Draw the front entry checked below.
  gdi().ClearDrawOps();
  ASSERT_TRUE(ImageList_Draw(list, 0, dc, 30, 40, ILD_TRANSPARENT));
  // A one-image list has no index 1, so this draw fails and adds no ink.
  EXPECT_FALSE(ImageList_Draw(list, 1, dc, 30, 40, ILD_NORMAL));
  ReleaseDC(nullptr, dc);
  // The list's 16x16 size puts the image at x 30..45 and y 40..55, giving exclusive bounds of 46
  // and 56.
  EXPECT_EQ(InkBounds({0, 0, 100, 100}, RGB(255, 255, 255)), (RECT{30, 40, 46, 56}));
  EXPECT_EQ(Screen(37, 47), RGB(0, 0, 255));
  ASSERT_FALSE(gdi().draw_ops().empty());
  EXPECT_EQ(gdi().draw_ops().front().op, "ImageList_Draw");
  EXPECT_EQ(gdi().draw_ops().front().image, 0);
  DestroyIcon(blue);
  ImageList_Destroy(list);
}

TEST_F(ImageListTest, DestroyedOrMadeUpListsAreRefused) {
  HIMAGELIST dead = ImageList_Create(16, 16, ILC_MASK, 1, 0);
  ASSERT_TRUE(ImageList_Destroy(dead));
  HIMAGELIST made_up = reinterpret_cast<HIMAGELIST>(uintptr_t{0x1234560});
  HBRUSH not_a_list = CreateSolidBrush(0);
  HICON icon = SolidIcon(16, 0);
  HDC dc = GetDC(nullptr);
  // The three lists are a destroyed list, a value never issued as a handle, and a brush handle.
  // Each must fail every call, return an empty count or a null icon, and make Destroy set
  // ERROR_INVALID_HANDLE.
  for (HIMAGELIST list : {dead, made_up, reinterpret_cast<HIMAGELIST>(not_a_list)}) {
    SetLastError(0);
    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(ImageList_ReplaceIcon(list, -1, icon), -1);
    EXPECT_FALSE(ImageList_Remove(list, -1));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_FALSE(ImageList_Draw(list, 0, dc, 0, 0, ILD_NORMAL));
    EXPECT_EQ(ImageList_GetIcon(list, 0, 0), nullptr);
  }
  // A zero width is refused when the list is created.
  EXPECT_EQ(ImageList_Create(0, 16, ILC_MASK, 1, 0), nullptr);
  // A list refuses a destroyed icon too, and stays as it was.
  HIMAGELIST live = ImageList_Create(16, 16, ILC_MASK, 1, 0);
  DestroyIcon(icon);
  // The icon was destroyed, so ReplaceIcon refuses it and the live list keeps zero images.
  EXPECT_EQ(ImageList_ReplaceIcon(live, -1, icon), -1);
  EXPECT_EQ(ImageList_GetImageCount(live), 0);
  ReleaseDC(nullptr, dc);
  DeleteObject(not_a_list);
  ImageList_Destroy(live);
}

TEST_F(ImageListTest, LiveListsAreCountedInTheStateDump) {
  size_t before = LiveLists();
  HIMAGELIST list = ImageList_Create(16, 16, ILC_MASK, 1, 0);
  EXPECT_EQ(LiveLists(), before + 1);
  EXPECT_EQ(gdi().DumpObjects()["image_lists"], before + 1);
  HICON copy = ImageList_GetIcon(list, 0, 0);  // no image 0 yet
  EXPECT_EQ(copy, nullptr);
  ImageList_Destroy(list);
  EXPECT_EQ(LiveLists(), before);
}

}  // namespace
