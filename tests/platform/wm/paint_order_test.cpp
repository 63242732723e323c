// The paint cycle between a parent and its children: the parent's WM_PAINT first, and
// WS_CLIPCHILDREN deciding whether the parent's drawing reaches its children.
#include <gtest/gtest.h>

#include <vector>

#include "support/device_fixture.h"

namespace {

// What a painting window is given: its colour, and the list every window of a test adds its
// handle to when it paints.
struct Painter {
  COLORREF colour;
  std::vector<HWND>* paints;
};

void FillClient(HWND window, HDC dc, COLORREF colour) {
  RECT client;
  GetClientRect(window, &client);
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
}

// Paints its client in its colour; on WM_APP it fills its client through GetDC in green,
// outside the paint cycle.
LRESULT CALLBACK PainterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    return 0;
  }
  auto* painter = reinterpret_cast<Painter*>(GetWindowLongPtrW(window, GWL_USERDATA));
  if (message == WM_PAINT && painter) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    FillClient(window, dc, painter->colour);
    EndPaint(window, &paint);
    painter->paints->push_back(window);
    return 0;
  }
  if (message == WM_APP) {
    HDC dc = GetDC(window);
    FillClient(window, dc, RGB(0, 255, 0));
    ReleaseDC(window, dc);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

class PaintOrderTest : public DeviceTest {
 protected:
  // A visible parent of the given style with one child in its middle; the child's handle is
  // made older than its parent's (it takes the slot of a window destroyed after the parent
  // was made), so that an order by handle would paint the child first.
  void MakeParentAndChild(DWORD parent_style) {
    RunInProcess([=, this] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = PainterProc;
      wc.lpszClassName = u"Painter";
      RegisterClassW(&wc);
      HWND placeholder = CreateWindowExW(0, u"Painter", u"placeholder", 0, 0, 0, 10, 10, nullptr,
                                         nullptr, nullptr, nullptr);
      parent_ = CreateWindowExW(0, u"Painter", u"parent", WS_VISIBLE | parent_style, 0, 26, 240,
                                200, nullptr, nullptr, nullptr, &parent_painter_);
      DestroyWindow(placeholder);
      child_ = CreateWindowExW(0, u"Painter", u"child", WS_CHILD | WS_VISIBLE, 40, 40, 100, 50,
                               parent_, nullptr, nullptr, &child_painter_);
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
      return 0;
    });
  }

  // True when the handle table lists the child before its parent.
  bool ChildListedFirst() {
    for (kernel::Object* o : kernel().handles().All(kernel::ObjectType::Window)) {
      if (o->handle == kernel::ToValue(child_)) return true;
      if (o->handle == kernel::ToValue(parent_)) return false;
    }
    return false;
  }

  COLORREF ScreenPixel(int x, int y) {
    HDC screen = GetDC(nullptr);
    COLORREF pixel = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return pixel;
  }

  std::vector<HWND> paints_;
  Painter parent_painter_{RGB(255, 0, 0), &paints_};
  Painter child_painter_{RGB(0, 0, 255), &paints_};
  HWND parent_ = nullptr;
  HWND child_ = nullptr;
};

TEST_F(PaintOrderTest, ParentPaintsBeforeItsChildEvenWhenTheChildsHandleIsOlder) {
  MakeParentAndChild(0);
  ASSERT_NE(child_, nullptr);
  ASSERT_TRUE(ChildListedFirst());
  EXPECT_EQ(paints_, (std::vector<HWND>{parent_, child_}));
  // The child's centre (screen 90, 91) shows the child, the parent's area beside it the parent.
  EXPECT_EQ(ScreenPixel(90, 91), RGB(0, 0, 255));
  EXPECT_EQ(ScreenPixel(10, 100), RGB(255, 0, 0));

  // Painted again, the order holds.
  paints_.clear();
  InvalidateRect(parent_, nullptr, TRUE);
  kernel().Settle();
  EXPECT_EQ(paints_, (std::vector<HWND>{parent_, child_}));
  EXPECT_EQ(ScreenPixel(90, 91), RGB(0, 0, 255));
}

TEST_F(PaintOrderTest, ClipChildrenDecidesWhetherTheParentDrawsOverItsChildren) {
  struct Case {
    DWORD parent_style;
    COLORREF child_centre_after;
  } cases[] = {
      {WS_CLIPCHILDREN, RGB(0, 0, 255)},  // the parent's DC leaves the child out
      {0, RGB(0, 255, 0)},                // the parent's drawing covers its child
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parent_style);
    paints_.clear();
    MakeParentAndChild(c.parent_style);
    ASSERT_NE(child_, nullptr);
    EXPECT_EQ(paints_, (std::vector<HWND>{parent_, child_}));
    SendMessageW(parent_, WM_APP, 0, 0);
    EXPECT_EQ(ScreenPixel(90, 91), c.child_centre_after);
    EXPECT_EQ(ScreenPixel(10, 100), RGB(0, 255, 0));
    DestroyWindow(parent_);
    kernel().Settle();
  }
}

}  // namespace
