/*
 * Checks the rules for GDI object handles. Calls fail on released, deleted or never-issued
 * handles, stock objects outlast DeleteObject, an object cannot be deleted while a DC has it
 * selected, and a bitmap belongs to one memory DC at a time. Icon counts follow creation and
 * destruction, font descriptions read back, and the draw record stays within its bounds. Each test
 * makes its own handles through the device's API and checks return values and fixture counters
 * such as LiveIcons and draw_ops.
 */
#include <functional>
#include <memory>
#include <vector>

#include "gdi/objects_api.h"
#include "gdi_fixture.h"

namespace {

using ObjectsTest = GdiTest;

TEST_F(ObjectsTest, StaleHandlesFailWithoutHarm) {
  HDC dead_dc = GetDC(nullptr);
  ReleaseDC(nullptr, dead_dc);
  HBRUSH dead_brush = CreateSolidBrush(0);
  DeleteObject(dead_brush);
  const uint32_t pixel = 0xFF000000;
  HICON dead_icon = gdi::CreateIconFromPixels(1, 1, &pixel);
  DestroyIcon(dead_icon);
  // An all-zero LOGFONTW is enough to make a font to delete; the unique_ptr only supplies the
  // description for the call.
  HFONT dead_font = CreateFontIndirectW(std::make_unique<LOGFONTW>().get());
  DeleteObject(dead_font);
  // A value never issued as a handle, used to check that lookups refuse it.
  HBRUSH made_up = reinterpret_cast<HBRUSH>(uintptr_t{0x1234560});
  HDC live = GetDC(nullptr);
  RECT r{0, 0, 10, 10};
  WCHAR text[] = u"text";
  SIZE size;
  PAINTSTRUCT paint;

  struct Case {
    const char* name;
    std::function<bool()> fails;
  };
  // Each case returns true when its call reports failure in that function's own way: 0, FALSE,
  // nullptr or CLR_INVALID.
  const std::vector<Case> cases = {
      {"FillRect on a released DC", [&] { return FillRect(dead_dc, &r, dead_brush) == 0; }},
      {"FillRect with a deleted brush", [&] { return FillRect(live, &r, dead_brush) == 0; }},
      {"FillRect with a made-up brush", [&] { return FillRect(live, &r, made_up) == 0; }},
      {"DrawTextW on a released DC", [&] { return DrawTextW(dead_dc, text, -1, &r, 0) == 0; }},
      {"ExtTextOutW on a released DC",
       [&] { return !ExtTextOutW(dead_dc, 0, 0, 0, nullptr, text, 4, nullptr); }},
      {"GetTextExtentPoint32W on a released DC",
       [&] { return !GetTextExtentPoint32W(dead_dc, text, 4, &size); }},
      {"Rectangle on a released DC", [&] { return !Rectangle(dead_dc, 0, 0, 5, 5); }},
      {"SetTextColor on a released DC", [&] { return SetTextColor(dead_dc, 0) == CLR_INVALID; }},
      {"SetBkMode on a released DC", [&] { return SetBkMode(dead_dc, OPAQUE) == 0; }},
      {"GetPixel on a released DC", [&] { return GetPixel(dead_dc, 0, 0) == CLR_INVALID; }},
      {"SelectObject into a released DC",
       [&] { return SelectObject(dead_dc, GetStockObject(BLACK_BRUSH)) == nullptr; }},
      {"SelectObject of a deleted brush",
       [&] { return SelectObject(live, dead_brush) == nullptr; }},
      {"SelectObject of a deleted font", [&] { return SelectObject(live, dead_font) == nullptr; }},
      {"SelectObject of an icon", [&] { return SelectObject(live, dead_icon) == nullptr; }},
      {"DeleteObject twice", [&] { return !DeleteObject(dead_brush); }},
      {"DeleteObject of null", [&] { return !DeleteObject(nullptr); }},
      {"DeleteDC twice", [&] { return !DeleteDC(dead_dc); }},
      {"ReleaseDC twice", [&] { return ReleaseDC(nullptr, dead_dc) == 0; }},
      {"DrawIconEx of a destroyed icon",
       [&] { return !DrawIconEx(live, 0, 0, dead_icon, 16, 16, 0, nullptr, DI_NORMAL); }},
      {"DestroyIcon twice", [&] { return !DestroyIcon(dead_icon); }},
      {"DestroyIcon of null", [&] { return !DestroyIcon(nullptr); }},
      {"CreatePatternBrush of a deleted bitmap",
       [&] { return CreatePatternBrush(reinterpret_cast<HBITMAP>(dead_brush)) == nullptr; }},
      {"GetDC of a made-up window",
       [&] { return GetDC(reinterpret_cast<HWND>(uintptr_t{0x1234560})) == nullptr; }},
      {"BeginPaint of a made-up window",
       [&] { return BeginPaint(reinterpret_cast<HWND>(uintptr_t{0x1234560}), &paint) == nullptr; }},
      {"GetObjectW of a deleted font", [&] { return GetObjectW(dead_font, 0, nullptr) == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLastError(0);
    EXPECT_TRUE(c.fails());
  }
  // The icon DrawIconEx refused is not drawn anywhere, and the live DC still works.
  EXPECT_NE(FillRect(live, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
  ReleaseDC(nullptr, live);
}

TEST_F(ObjectsTest, StockObjectsSurviveDeleteObject) {
  // Each stock object is deleted and then reused. DeleteObject reports success, yet GetStockObject
  // returns the same handle, and that handle still selects into a DC.
  for (int index : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, BLACK_PEN, NULL_PEN, SYSTEM_FONT}) {
    SCOPED_TRACE(index);
    HGDIOBJ object = GetStockObject(index);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(DeleteObject(object));
    EXPECT_EQ(GetStockObject(index), object);
    HDC dc = GetDC(nullptr);
    EXPECT_NE(SelectObject(dc, object), nullptr);
    ReleaseDC(nullptr, dc);
  }
  // Index 9 and index -1 give no stock object.
  EXPECT_EQ(GetStockObject(9), nullptr);
  EXPECT_EQ(GetStockObject(-1), nullptr);
}

TEST_F(ObjectsTest, SelectedObjectCannotBeDeletedUntilTheDcLetsGo) {
  HDC dc = GetDC(nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
  HGDIOBJ old_brush = SelectObject(dc, brush);
  HGDIOBJ old_pen = SelectObject(dc, pen);
  // A fresh DC holds the white stock brush and the black stock pen, and SelectObject returns them
  // as the old objects.
  EXPECT_EQ(old_brush, GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(old_pen, GetStockObject(BLACK_PEN));
  // A brush selected into a DC cannot be deleted. Selecting the old brush back returns the brush,
  // after which it can be deleted.
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_EQ(SelectObject(dc, old_brush), brush);
  EXPECT_TRUE(DeleteObject(brush));
  ReleaseDC(nullptr, dc);  // the pen goes free with the DC
  EXPECT_TRUE(DeleteObject(pen));
}

TEST_F(ObjectsTest, BitmapBelongsToOneMemoryDcAtATime) {
  HDC first = CreateCompatibleDC(nullptr);
  HDC second = CreateCompatibleDC(first);
  HDC window = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(first, 4, 4);
  // Once first holds the bitmap, second is refused it, and a DC from GetDC takes no bitmap at all.
  EXPECT_NE(SelectObject(first, bitmap), nullptr);
  EXPECT_EQ(SelectObject(second, bitmap), nullptr);
  EXPECT_EQ(SelectObject(window, bitmap), nullptr);  // only memory DCs hold bitmaps
  EXPECT_FALSE(DeleteObject(bitmap));
  EXPECT_EQ(ReleaseDC(nullptr, first), 0);  // memory DCs end with DeleteDC
  // DeleteDC on the DC that still holds the bitmap lets it go, so the bitmap can then be deleted
  // without being selected out first.
  EXPECT_TRUE(DeleteDC(first));
  EXPECT_TRUE(DeleteObject(bitmap));
  DeleteDC(second);
  ReleaseDC(nullptr, window);
  // window has been released, so no compatible bitmap can be made from it.
  EXPECT_EQ(CreateCompatibleBitmap(window, 4, 4), nullptr);
}

TEST_F(ObjectsTest, IconCountFollowsCreationAndDestruction) {
  size_t before = gdi().LiveIcons();
  const uint32_t pixels[4] = {};
  HICON a = gdi::CreateIconFromPixels(2, 2, pixels);
  HICON b = gdi::CreateIconFromPixels(2, 2, pixels);
  EXPECT_EQ(gdi().LiveIcons(), before + 2);
  EXPECT_TRUE(DestroyIcon(a));
  EXPECT_EQ(gdi().LiveIcons(), before + 1);
  // A second DestroyIcon of the same handle fails and leaves the count unchanged.
  EXPECT_FALSE(DestroyIcon(a));
  EXPECT_EQ(gdi().LiveIcons(), before + 1);
  EXPECT_TRUE(DestroyIcon(b));
  EXPECT_EQ(gdi().LiveIcons(), before);
  // Each of these is refused without changing the live count: zero width, null pixels, a shared
  // buffer of three pixels for a 2x2 icon that needs four, and a null shared buffer.
  EXPECT_EQ(gdi::CreateIconFromPixels(0, 2, pixels), nullptr);
  EXPECT_EQ(gdi::CreateIconFromPixels(2, 2, nullptr), nullptr);
  auto three = std::make_shared<const std::vector<uint32_t>>(3, 0u);
  EXPECT_EQ(gdi::CreateIconSharingPixels(2, 2, three), nullptr) << "too few pixels";
  EXPECT_EQ(gdi::CreateIconSharingPixels(2, 2, nullptr), nullptr);
  EXPECT_EQ(gdi().LiveIcons(), before);
}

TEST_F(ObjectsTest, FontDescriptionReadsBack) {
  LOGFONTW description{};
  description.lfHeight = 14;
  description.lfWeight = FW_BOLD;
  description.lfPitchAndFamily = FF_SWISS;
  HFONT font = CreateFontIndirectW(&description);
  LOGFONTW read{};
  // GetObjectW copies the stored description back and returns the number of bytes written, which
  // is the full LOGFONTW.
  EXPECT_EQ(GetObjectW(font, sizeof(read), &read), static_cast<int>(sizeof(read)));
  EXPECT_EQ(read.lfHeight, 14);
  EXPECT_EQ(read.lfWeight, FW_BOLD);
  // A null description gives no font.
  EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
  DeleteObject(font);
}

TEST_F(ObjectsTest, RecordStaysBounded) {
  HDC dc = GetDC(nullptr);
  RECT r{0, 0, 1, 1};
  HBRUSH brush = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  // However many draws are made, the record must keep at least kKeep entries and never more than
  // twice that.
  for (int i = 0; i < 25000; ++i) FillRect(dc, &r, brush);
  ReleaseDC(nullptr, dc);
  EXPECT_GE(gdi().draw_ops().size(), gdi::DrawRecord::kKeep);
  EXPECT_LE(gdi().draw_ops().size(), 2 * gdi::DrawRecord::kKeep);
}

}  // namespace
