// The up-down control beside a number field, as the settings dialogs use it.
#include <gtest/gtest.h>

#include <commctrl.h>

#include "dialog_fixture.h"
#include "template_builder.h"

namespace {

// The arrows come right after the field in the template, so UDS_AUTOBUDDY, which takes the control
// before it in z-order, chooses the field.
constexpr int kField = 10, kArrows = 11;
// With these the arrows adopt the field, keep its text as an integer, move to its right edge and
// answer the up and down keys.
constexpr DWORD kBuddyStyles = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS;

class UpDownTest : public DialogTest {
 protected:
  // A number field 22 units wide with the arrows made after it, far from it in the template.
  HWND OpenField(DWORD arrow_styles) {
    TemplateBuilder t(WS_POPUP | WS_VISIBLE | DS_SETFONT, 136, 100);
    // The arrows are placed at 7, 63, well away from the field at 57, 24, so the alignment test
    // shows that UDS_ALIGNRIGHT moved them.
    t.Item(kEdit, u"", kField, WS_VISIBLE | ES_NUMBER | WS_BORDER | WS_TABSTOP, 57, 24, 22, 12)
        .NamedItem(u"msctls_updown32", u"", kArrows, WS_VISIBLE | arrow_styles, 7, 63, 11, 14);
    const DLGTEMPLATE* bytes = t.get();
    return Open(
        [=] { return CreateDialogIndirectParamW(nullptr, bytes, nullptr, RecordingProc, 0); });
  }

  void TapArrow(HWND arrows, bool upper) {
    RECT r;
    GetWindowRect(arrows, &r);
    // Three pixels inside the top or bottom edge, at the horizontal centre in screen coordinates,
    // lands in the upper or the lower arrow.
    int y = upper ? r.top + 3 : r.bottom - 3;
    device().input().Tap({(r.left + r.right) / 2, y});
    kernel().Settle();
  }
};

TEST_F(UpDownTest, TakesTheFieldBeforeItAsBuddyAndSitsAtItsRightEdge) {
  HWND dialog = OpenField(kBuddyStyles);
  ASSERT_NE(dialog, nullptr);
  HWND field = GetDlgItem(dialog, kField), arrows = GetDlgItem(dialog, kArrows);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(arrows, UDM_GETBUDDY, 0, 0)), field);
  RECT f, a;
  GetWindowRect(field, &f);
  GetWindowRect(arrows, &a);
  // Same top and bottom: the arrows take the field's height, not the 14 units the template gave
  // them.
  EXPECT_EQ(a.top, f.top);
  EXPECT_EQ(a.bottom, f.bottom);
  EXPECT_EQ(a.left, f.right - 1);                          // the frames share a column
  EXPECT_EQ(a.right - a.left, 19);                         // 11 units keep their width
  // With the arrows 19 pixels wide and one column shared, the field itself is left 39 - 19 + 1 =
  // 21 pixels wide.
  EXPECT_EQ(f.right - f.left + a.right - a.left - 1, 39);  // together as wide as the field was
}

TEST_F(UpDownTest, ArrowsAndKeysStepTheFieldWithinTheRange) {
  struct Case {
    const char* what;
    DWORD extra_style;
    int low, high;
    const char16_t* typed;
    std::function<void(HWND field, HWND arrows)> input;
    const char16_t* shown;
    int position;  // told to the dialog
  };
  // A tap on the upper or the lower half of the arrows, or a key in the field.
  auto tap_up = [this](HWND, HWND arrows) { TapArrow(arrows, true); };
  auto tap_down = [this](HWND, HWND arrows) { TapArrow(arrows, false); };
  // Returns a closure that sends the key straight to the field rather than to the arrows.
  auto key = [](WPARAM vk) {
    return [vk](HWND field, HWND) { SendMessageW(field, WM_KEYDOWN, vk, 0); };
  };
  // The inverted case sets low 10 and high 0: from a typed 5, up steps toward 0 and gives 4; the
  // wrap case at 3 in 1..3 goes round to 1.
  const Case cases[] = {
      {"up", 0, 1, 120, u"5", tap_up, u"6", 6},
      {"down", 0, 1, 120, u"5", tap_down, u"4", 4},
      {"stops at the top", 0, 1, 120, u"120", tap_up, u"120", 120},
      {"stops at the bottom", 0, 0, 10, u"0", tap_down, u"0", 0},
      {"typed beyond the range", 0, 1, 120, u"500", tap_down, u"120", 120},
      {"wraps over the top", UDS_WRAP, 1, 3, u"3", tap_up, u"1", 1},
      {"inverted range: up goes to the second bound", 0, 10, 0, u"5", tap_up, u"4", 4},
      {"up key", 0, 0, 10, u"7", key(VK_UP), u"8", 8},
      {"down key", 0, 0, 10, u"7", key(VK_DOWN), u"6", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND dialog = OpenField(kBuddyStyles | c.extra_style);
    ASSERT_NE(dialog, nullptr);
    HWND field = GetDlgItem(dialog, kField), arrows = GetDlgItem(dialog, kArrows);
    // UDM_SETRANGE32 takes the low bound in wParam and the high in lParam; the range is set before
    // the text is typed.
    SendMessageW(arrows, UDM_SETRANGE32, static_cast<WPARAM>(c.low), c.high);
    SetWindowTextW(field, c.typed);
    // Cleared after setup, so the log holds only what the one input caused.
    log().clear();
    c.input(field, arrows);
    EXPECT_EQ(TextOf(field), c.shown);
    std::vector<DialogMessage> scrolls = Logged(WM_VSCROLL);
    // Exactly one WM_VSCROLL per input, even when the value stops at a bound and does not change.
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_EQ(LOWORD(scrolls[0].wParam), SB_THUMBPOSITION);
    // The position rides in the high word as a signed short.
    EXPECT_EQ(static_cast<short>(HIWORD(scrolls[0].wParam)), c.position);
    EXPECT_EQ(reinterpret_cast<HWND>(scrolls[0].lParam), arrows);
    RunInProcess([dialog] { return DestroyWindow(dialog) ? 0 : 1; });
  }
}

TEST_F(UpDownTest, WithoutBuddyStylesTheFieldIsLeftAlone) {
  HWND dialog = OpenField(0);
  ASSERT_NE(dialog, nullptr);
  HWND field = GetDlgItem(dialog, kField), arrows = GetDlgItem(dialog, kArrows);
  EXPECT_EQ(SendMessageW(arrows, UDM_GETBUDDY, 0, 0), 0);
  SendMessageW(arrows, UDM_SETRANGE32, 0, 10);
  SetWindowTextW(field, u"3");
  TapArrow(arrows, true);
  // Without a buddy the field is not joined to the arrows, so this key moves neither the text nor
  // the arrows' position.
  SendMessageW(field, WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(TextOf(field), u"3");
  EXPECT_EQ(SendMessageW(arrows, UDM_GETPOS32, 0, 0), 1);  // only its own position moved
}

TEST_F(UpDownTest, RangePositionAndVersionAnswer) {
  HWND dialog = OpenField(kBuddyStyles);
  ASSERT_NE(dialog, nullptr);
  HWND field = GetDlgItem(dialog, kField), arrows = GetDlgItem(dialog, kArrows);
  // CCM_SETVERSION answers the version held before, 0 here, and CCM_GETVERSION answers the one
  // just set.
  EXPECT_EQ(SendMessageW(arrows, CCM_SETVERSION, 0x020C, 0), 0);
  EXPECT_EQ(SendMessageW(arrows, CCM_GETVERSION, 0, 0), 0x020C);
  SendMessageW(arrows, UDM_SETRANGE32, 1, 120);
  int low = 0, high = 0;
  SendMessageW(arrows, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
               reinterpret_cast<LPARAM>(&high));
  EXPECT_EQ(low, 1);
  EXPECT_EQ(high, 120);
  SendMessageW(arrows, UDM_SETPOS32, 0, 300);  // held to the range, shown in the buddy
  EXPECT_EQ(TextOf(field), u"120");
  SetWindowTextW(field, u"42");  // the buddy's text is the position
  EXPECT_EQ(SendMessageW(arrows, UDM_GETPOS32, 0, 0), 42);
}

TEST_F(UpDownTest, ArrowsAreDrawnInBlackOnWhite) {
  HWND dialog = OpenField(kBuddyStyles);
  ASSERT_NE(dialog, nullptr);
  // Settles so the dialog has painted before its pixels are read from the screen.
  kernel().Settle();
  RECT a;
  GetWindowRect(GetDlgItem(dialog, kArrows), &a);
  HDC screen = GetDC(nullptr);
  int cx = (a.left + a.right) / 2, middle = (a.top + a.bottom) / 2;
  int blacks_above = 0, blacks_below = 0;
  // Scans the centre column, skipping two pixels at each edge, and counts black pixels above and
  // below the middle row.
  for (int y = a.top + 2; y < a.bottom - 2; ++y) {
    if (GetPixel(screen, cx, y) != RGB(0, 0, 0)) continue;
    (y < middle ? blacks_above : blacks_below)++;
  }
  EXPECT_EQ(GetPixel(screen, a.left + 2, a.top + 2), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(screen, a.left, a.top + 2), RGB(0, 0, 0));  // the frame
  ReleaseDC(nullptr, screen);
  EXPECT_GT(blacks_above, 1);  // an arrow in each half
  EXPECT_GT(blacks_below, 1);
}

}  // namespace
