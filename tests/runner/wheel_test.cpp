// The desktop's mouse wheel: each notch reaches the window under the pointer that scrolls, as
// its scroll bar's arrows would send it.
#include <gtest/gtest.h>

#include <vector>

#include "pocketpc/wheel.h"
#include "support/device_fixture.h"
#include "wm/wm.h"
#include <windows.h>

namespace {

// A window that scrolls (WS_VSCROLL) with a child that does not, both keeping the WM_VSCROLL
// codes they receive in the vector their GWL_USERDATA points to.
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_VSCROLL) {
    auto* codes = reinterpret_cast<std::vector<WPARAM>*>(GetWindowLongPtrW(window, GWL_USERDATA));
    if (codes) codes->push_back(wParam);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

class Wheel : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    Boot();
    RunInProcess([this] {
      WNDCLASSW cls{};
      cls.lpfnWndProc = RecordingProc;
      cls.lpszClassName = u"Scroller";
      RegisterClassW(&cls);
      scroller_ = CreateWindowExW(0, u"Scroller", u"Scroller", WS_VISIBLE | WS_VSCROLL, 0, 26, 240,
                                  268, nullptr, nullptr, nullptr, nullptr);
      child_ = CreateWindowExW(0, u"Scroller", u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100,
                               scroller_, nullptr, nullptr, nullptr);
      SetWindowLongPtrW(scroller_, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&scroller_codes_));
      SetWindowLongPtrW(child_, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&child_codes_));
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
      return 0;
    });
  }

  std::vector<WPARAM> Turn(POINT screen, int notches) {
    scroller_codes_.clear();
    bool scrolled = pocketpc::ScrollWheel(device(), screen, notches);
    kernel().Settle();
    EXPECT_EQ(scrolled, !scroller_codes_.empty());
    EXPECT_TRUE(child_codes_.empty()) << "the child has no scroll bar";
    return scroller_codes_;
  }

  HWND scroller_ = nullptr;
  HWND child_ = nullptr;
  std::vector<WPARAM> scroller_codes_;
  std::vector<WPARAM> child_codes_;
};

TEST_F(Wheel, ANotchScrollsTheWindowUnderThePointerByALine) {
  struct Case {
    const char* name;
    POINT at;
    int notches;
    std::vector<WPARAM> codes;
  };
  const Case cases[] = {
      {"up, over the window", {200, 200}, 1, {SB_LINEUP, SB_ENDSCROLL}},
      {"down twice, over the child: its parent scrolls",
       {50, 60},
       -2,
       {SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL}},
      {"over the title bar: nothing there scrolls", {120, 10}, 1, {}},
      {"no notch", {200, 200}, 0, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(Turn(test.at, test.notches), test.codes);
  }
}

TEST_F(Wheel, TheTargetIsTheWindowWithTheScrollBar) {
  EXPECT_EQ(pocketpc::ScrollTargetAt(device(), {50, 60}), scroller_);
  EXPECT_EQ(pocketpc::ScrollTargetAt(device(), {120, 10}), nullptr);
  // A disabled window takes no wheel, as it takes no tap.
  device().wm().Get(scroller_)->enabled = false;
  EXPECT_EQ(pocketpc::ScrollTargetAt(device(), {200, 200}), nullptr);
}

}  // namespace
