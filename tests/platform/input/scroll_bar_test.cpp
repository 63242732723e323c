// The vertical scroll bar of a WS_VSCROLL window: outside the client area, drawn at its
// position, and a tap on it scrolls the window as the device's bar does.
#include <gtest/gtest.h>

#include "gdi/gdi.h"
#include "input/input.h"
#include "recording_window.h"
#include "wm/scroll_bar.h"
#include "wm/wm.h"

namespace {

class ScrollBarTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    StartProcess(kWindow, &window_, {}, nullptr, WS_VISIBLE | WS_VSCROLL);
  }
  wm::ScrollBarParts Parts() { return device().wm().VerticalBarParts(*device().wm().Get(window_)); }
  static POINT Centre(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // The WM_VSCROLL wParams a tap at a point sends, after the device settled.
  std::vector<WPARAM> TapCodes(POINT screen) {
    seen().clear();
    device().input().Tap(screen);
    kernel().Settle();
    std::vector<WPARAM> codes;
    for (const Seen& s : Received(WM_VSCROLL)) {
      EXPECT_EQ(s.lParam, 0);  // the window's own bar, not a control
      codes.push_back(s.wParam);
    }
    EXPECT_TRUE(Received(WM_LBUTTONDOWN).empty());  // the bar takes the tap
    return codes;
  }
  uint32_t Pixel(POINT p) {
    return device().gdi().pixels()[p.y * device().gdi().width() + p.x] & 0xFFFFFFu;
  }

  static constexpr RECT kWindow{0, 26, 240, 294};
  HWND window_ = nullptr;
};

TEST_F(ScrollBarTest, TheClientAreaEndsWhereTheBarBegins) {
  RECT client{};
  GetClientRect(window_, &client);
  int bar = GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_EQ(client.right, 240 - bar);
  EXPECT_EQ(client.bottom, 268);
  EXPECT_EQ(Parts().strip.left, 240 - bar);
  // Painting the whole window's width reaches only the client area.
  POINT on_bar_track{240 - bar / 2, Parts().thumb.bottom + 20};
  uint32_t before = Pixel(on_bar_track);
  HDC dc = GetDC(window_);
  RECT everything{-50, -50, 500, 500};
  HBRUSH red = CreateSolidBrush(RGB(0xFF, 0, 0));
  FillRect(dc, &everything, red);
  DeleteObject(red);
  ReleaseDC(window_, dc);
  EXPECT_EQ(Pixel(on_bar_track), before);
  EXPECT_EQ(Pixel(POINT{10, 100}), 0xFF0000u);
}

TEST_F(ScrollBarTest, ArrowsSendALineAndTheTrackAPage) {
  wm::ScrollBarParts parts = Parts();
  EXPECT_EQ(TapCodes(Centre(parts.up)), (std::vector<WPARAM>{SB_LINEUP, SB_ENDSCROLL}));
  EXPECT_EQ(TapCodes(Centre(parts.down)), (std::vector<WPARAM>{SB_LINEDOWN, SB_ENDSCROLL}));
  // At position 0 the thumb sits at the top: the whole track below it pages down.
  POINT below{Centre(parts.track).x, parts.thumb.bottom + 5};
  EXPECT_EQ(TapCodes(below), (std::vector<WPARAM>{SB_PAGEDOWN, SB_ENDSCROLL}));
  // The program scrolls to the end; the thumb moves down and the track above it pages up.
  SCROLLINFO info{sizeof(info), SIF_POS, 0, 0, 0, 100, 0};
  EXPECT_EQ(SetScrollInfo(window_, SB_VERT, &info, TRUE), 100);
  parts = Parts();
  EXPECT_EQ(parts.thumb.bottom, parts.track.bottom);
  POINT above{Centre(parts.track).x, parts.thumb.top - 5};
  EXPECT_EQ(TapCodes(above), (std::vector<WPARAM>{SB_PAGEUP, SB_ENDSCROLL}));
  // Where the bar is drawn: the thumb's colour at its place, none where it was.
  EXPECT_NE(Pixel(Centre(parts.thumb)), Pixel(below));
}

TEST_F(ScrollBarTest, ATapOnTheThumbEndsAtThePositionUnderTheStylus) {
  struct Case {
    const char* what;
    int min, max;
    UINT page;
    int pos;
  };
  const Case cases[] = {
      {"no range set: 0..100", 0, 100, 0, 40},
      {"at the start", 0, 100, 0, 0},
      {"at the end", 0, 100, 0, 100},
      {"a range of its own", 10, 20, 0, 15},
      {"a page: the last position leaves a page", 0, 99, 25, 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, c.min, c.max, c.page, c.pos, 0};
    SetScrollInfo(window_, SB_VERT, &info, TRUE);
    EXPECT_EQ(GetScrollPos(window_, SB_VERT), c.pos);
    WORD pos = static_cast<WORD>(c.pos);
    EXPECT_EQ(TapCodes(Centre(Parts().thumb)),
              (std::vector<WPARAM>{MAKEWPARAM(SB_THUMBTRACK, pos),
                                   MAKEWPARAM(SB_THUMBPOSITION, pos), SB_ENDSCROLL}));
  }
}

TEST_F(ScrollBarTest, CursorKeysReachTheWindowAsKeys) {
  for (UINT vk : {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT}) {
    seen().clear();
    device().input().Key(vk);
    kernel().Settle();
    std::vector<Seen> down = Received(WM_KEYDOWN);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].window, window_);
    EXPECT_EQ(down[0].wParam, vk);
    EXPECT_TRUE(Received(WM_CHAR).empty());
  }
}

}  // namespace
