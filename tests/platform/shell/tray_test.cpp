// Shell_NotifyIcon's rules, the title bar's tray icons, what a tap on one tells its owner, and
// the more-sign's list of the icons a crowded bar has no room for.
#include <shellapi.h>

#include "gdi/gdi.h"
#include "gdi/objects_api.h"
#include "kernel/text.h"
#include "shell/paint.h"
#include "shell_fixture.h"

namespace {

using shelltest::Received;
using shelltest::ShellTest;

constexpr UINT kCallback = WM_APP + 7;

NOTIFYICONDATAW Record(HWND owner, UINT id, UINT flags, HICON icon, const char16_t* tip) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = owner;
  data.uID = id;
  data.uFlags = flags;
  data.uCallbackMessage = kCallback;
  data.hIcon = icon;
  for (size_t i = 0; tip && tip[i] && i < 64; ++i) data.szTip[i] = tip[i];
  return data;
}

class TrayTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    owner_ = StartWindowProcess(&received_);
    ASSERT_NE(owner_, nullptr);
  }
  BOOL Notify(DWORD message, NOTIFYICONDATAW data) { return Shell_NotifyIcon(message, &data); }

  Received received_;
  HWND owner_ = nullptr;
};

TEST_F(TrayTest, AddModifyDeleteFollowTheRules) {
  const UINT all = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  struct Step {
    const char* what;
    DWORD message;
    UINT id;
    BOOL expected;
    size_t icons_after;
  } steps[] = {
      {"add", NIM_ADD, 1, TRUE, 1},
      {"add the same (owner, id) again", NIM_ADD, 1, FALSE, 1},
      {"add another id", NIM_ADD, 2, TRUE, 2},
      {"modify an existing one", NIM_MODIFY, 2, TRUE, 2},
      {"modify a missing one", NIM_MODIFY, 9, FALSE, 2},
      {"delete", NIM_DELETE, 1, TRUE, 1},
      {"delete it again", NIM_DELETE, 1, FALSE, 1},
      {"unknown request", 7, 2, FALSE, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(Notify(s.message, Record(owner_, s.id, all, nullptr, u"tip")), s.expected);
    EXPECT_EQ(shell().tray().icons().size(), s.icons_after);
  }
}

TEST_F(TrayTest, BadRecordsAndOwnersAreRefused) {
  NOTIFYICONDATAW small = Record(owner_, 1, NIF_TIP, nullptr, u"x");
  small.cbSize = sizeof(small) - 4;
  EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &small));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, nullptr));
  EXPECT_FALSE(Notify(
      NIM_ADD, Record(reinterpret_cast<HWND>(uintptr_t{0x1234}), 1, NIF_TIP, nullptr, u"x")));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_TRUE(shell().tray().icons().empty());
}

TEST_F(TrayTest, FlagsDecideWhichFieldsCount) {
  HICON icon = gdi::CreateIconFromPixels(16, 16, std::vector<uint32_t>(256, 0xFF0000FF).data());
  ASSERT_TRUE(Notify(NIM_ADD, Record(owner_, 1, NIF_TIP, icon, u"first")));
  const shell::TrayIcon& added = shell().tray().icons()[0];
  EXPECT_EQ(added.icon, nullptr);  // no NIF_ICON: the handle is not taken
  EXPECT_EQ(added.callback, 0u);   // no NIF_MESSAGE: taps tell nobody
  EXPECT_EQ(added.tip, u"first");
  ASSERT_TRUE(Notify(NIM_MODIFY, Record(owner_, 1, NIF_ICON | NIF_MESSAGE, icon, u"ignored")));
  const shell::TrayIcon& modified = shell().tray().icons()[0];
  EXPECT_EQ(modified.icon, icon);
  EXPECT_EQ(modified.callback, kCallback);
  EXPECT_EQ(modified.tip, u"first");
  DestroyIcon(icon);
}

TEST_F(TrayTest, TipIsAtMost63Units) {
  NOTIFYICONDATAW data = Record(owner_, 1, NIF_TIP, nullptr, nullptr);
  for (WCHAR& unit : data.szTip) unit = u'a';  // no terminator at all
  ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &data));
  EXPECT_EQ(shell().tray().icons()[0].tip, std::u16string(63, u'a'));
}

TEST_F(TrayTest, TapOnTheIconPostsDownThenUpToTheOwner) {
  ASSERT_TRUE(Notify(NIM_ADD, Record(owner_, 42, NIF_MESSAGE | NIF_TIP, nullptr, u"Calendar")));
  kernel().Settle();
  // A tap where the title bar draws the icon, as the input subsystem delivers it.
  RECT where = shell().title_bar().ComputeLayout().tray.at(0);
  ASSERT_FALSE(wm::RectEmpty(where));
  POINT point{(where.left + where.right) / 2, (where.top + where.bottom) / 2};
  EXPECT_EQ(wm().WindowFromPoint(point), shell().title_bar().window());
  wm().Post(shell().title_bar().window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
  kernel().Settle();
  std::vector<MSG> callbacks = received_.Of(kCallback);
  ASSERT_EQ(callbacks.size(), 2u);
  EXPECT_EQ(callbacks[0].wParam, 42u);
  EXPECT_EQ(callbacks[0].lParam, WM_LBUTTONDOWN);
  EXPECT_EQ(callbacks[1].lParam, WM_LBUTTONUP);
}

TEST_F(TrayTest, ScriptTapFindsTheIconByTipAndItsHoldIsTheOwners) {
  ASSERT_TRUE(Notify(NIM_ADD, Record(owner_, 5, NIF_MESSAGE | NIF_TIP, nullptr, u"Notes")));
  received_.asks_gesture_on = kCallback;
  EXPECT_FALSE(input().TapTray(u"Nobody", false));
  EXPECT_TRUE(input().TapTray(u"Notes", true));
  kernel().Settle();
  ASSERT_EQ(received_.Of(kCallback).size(), 2u);
  EXPECT_EQ(received_.Of(kCallback)[0].wParam, 5u);
  // The owner asks on the icon's button-down: a hold, told once.
  EXPECT_EQ(received_.gestures, (std::vector<DWORD>{GN_CONTEXTMENU, 0}));
  EXPECT_TRUE(input().TapTray(u"Notes", false));
  kernel().Settle();
  EXPECT_EQ(received_.gestures.at(2), 0u);
}

TEST_F(TrayTest, HoldOnTheIconInTheTitleBarIsTheOwnersToRecognise) {
  ASSERT_TRUE(Notify(NIM_ADD, Record(owner_, 5, NIF_MESSAGE | NIF_TIP, nullptr, u"Notes")));
  kernel().Settle();
  received_.asks_gesture_on = kCallback;
  RECT where = shell().title_bar().ComputeLayout().tray.at(0);
  input().Hold(POINT{(where.left + where.right) / 2, (where.top + where.bottom) / 2});
  kernel().Settle();
  ASSERT_EQ(received_.Of(kCallback).size(), 2u);
  EXPECT_EQ(received_.gestures.at(0), static_cast<DWORD>(GN_CONTEXTMENU));
}

TEST_F(TrayTest, IconsOfAGoneWindowLeaveTheTrayAndTheDump) {
  HICON icon = gdi::CreateIconFromPixels(16, 16, std::vector<uint32_t>(256, 0xFF00FF00).data());
  ASSERT_TRUE(Notify(NIM_ADD, Record(owner_, 3, NIF_MESSAGE | NIF_ICON | NIF_TIP, icon, u"Tip")));
  nlohmann::json tray = shell().DumpTray();
  ASSERT_EQ(tray.size(), 1u);
  EXPECT_EQ(tray[0]["id"], 3);
  EXPECT_EQ(tray[0]["owner_title"], "Test Window");
  EXPECT_EQ(tray[0]["tip"], "Tip");
  EXPECT_EQ(tray[0]["has_icon"], true);
  EXPECT_EQ(tray[0]["callback"], kCallback);
  DestroyIcon(icon);  // the shell kept no copy: the icon is simply no longer drawn
  EXPECT_EQ(shell().DumpTray()[0]["has_icon"], false);
  kernel().Settle();
  DestroyWindow(owner_);
  EXPECT_TRUE(shell().DumpTray().empty());
}

TEST_F(TrayTest, IconsLineUpRightOfTheTitleInTrayOrder) {
  for (UINT id = 1; id <= 3; ++id)
    ASSERT_TRUE(Notify(NIM_ADD, Record(owner_, id, NIF_TIP, nullptr, u"t")));
  shell::TitleBar::Layout layout = shell().title_bar().ComputeLayout();
  ASSERT_EQ(layout.tray.size(), 3u);
  EXPECT_LT(layout.tray[0].left, layout.tray[1].left);
  EXPECT_LT(layout.tray[1].left, layout.tray[2].left);
  EXPECT_LE(layout.tray[2].right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_LE(layout.title.right, layout.tray[0].left);
}

// Thirty tray icons and a notification on either screen size (the scale is the parameter): the
// bar keeps the Start flag, a readable part of the title, the notification and the oldest
// icons, and lists the rest behind its more-sign.
class CrowdedTitleBarTest : public TrayTest, public ::testing::WithParamInterface<int> {
 protected:
  static constexpr UINT kIcons = 30;
  static constexpr DWORD kNoteId = 77;

  CrowdedTitleBarTest() {
    screen_width_ = 240 * GetParam();
    screen_height_ = 320 * GetParam();
  }
  void SetUp() override {
    TrayTest::SetUp();
    SHNOTIFICATIONDATA note{};
    note.cbStruct = sizeof(note);
    note.dwID = kNoteId;
    note.grfFlags = SHNF_STRAIGHTTOTRAY;
    note.hwndSink = owner_;
    note.pszTitle = u"Note";
    ASSERT_EQ(SHNotificationAdd(&note), ERROR_SUCCESS);
    for (UINT id = 1; id <= kIcons; ++id)
      ASSERT_TRUE(
          Notify(NIM_ADD, Record(owner_, id, NIF_MESSAGE | NIF_TIP, nullptr, TipOf(id).c_str())));
    kernel().Settle();
  }
  static std::u16string TipOf(UINT id) { return u"Icon " + kernel::Utf16(std::to_string(id)); }
  static POINT Centre(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // The ids of the callbacks received since the last call, down and up alike.
  std::vector<WPARAM> TakeCallbacks() {
    std::vector<WPARAM> ids;
    for (const MSG& m : received_.Of(kCallback)) ids.push_back(m.wParam);
    received_.messages.clear();
    return ids;
  }
};

INSTANTIATE_TEST_SUITE_P(Scales, CrowdedTitleBarTest, ::testing::Values(1, 2));

TEST_P(CrowdedTitleBarTest, FlagTitleNotificationAndOldestIconsKeepTheirPlace) {
  shell::TitleBar::Layout layout = shell().title_bar().ComputeLayout();
  int s = GetParam();
  ASSERT_EQ(layout.tray.size(), kIcons);
  ASSERT_FALSE(wm::RectEmpty(layout.more));
  // The icons that show are the oldest: a run from the first, the rest hidden.
  size_t shown = 0;
  while (shown < kIcons && !wm::RectEmpty(layout.tray[shown])) ++shown;
  EXPECT_GE(shown, 3u);
  for (size_t i = shown; i < kIcons; ++i) EXPECT_TRUE(wm::RectEmpty(layout.tray[i])) << i;
  EXPECT_EQ(shell().title_bar().HiddenTrayIcons().size(), kIcons - shown);
  // Nothing overlaps and everything lies on the bar, left to right.
  std::vector<RECT> parts = {layout.start, layout.title, layout.notifications.at(0)};
  parts.insert(parts.end(), layout.tray.begin(), layout.tray.begin() + shown);
  parts.push_back(layout.more);
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(wm::RectEmpty(parts[i]));
    EXPECT_LE(parts[i].right, parts[i + 1].left);
  }
  EXPECT_LE(layout.more.right, 240 * s);
  // The title ("Test Window") shows at least its first five letters whole, and an ellipsis
  // for the rest: it is drawn cut between letters, never mid-letter.
  int title_width = layout.title.right - layout.title.left;
  EXPECT_GE(title_width,
            shell::paint::MeasureText(u"Test ...", DT_SINGLELINE, shell().Font(true)).cx);
  device().gdi().ClearDrawOps();
  shell().title_bar().Changed();
  kernel().Settle();
  std::u16string drawn;
  for (const auto& op : device().gdi().draw_ops())
    if (op.window == shell().title_bar().window() && op.op == "DrawText" && op.text != u"ok")
      drawn = op.text;
  ASSERT_GE(drawn.size(), 8u);
  EXPECT_EQ(drawn.substr(0, 5), u"Test ");
  EXPECT_EQ(drawn.substr(drawn.size() - 3), u"...");
  EXPECT_LE(shell::paint::MeasureText(drawn, DT_SINGLELINE, shell().Font(true)).cx, title_width);
}

TEST_P(CrowdedTitleBarTest, TapsWhereIconsAreDrawnReachExactlyThoseIcons) {
  shell::TitleBar::Layout layout = shell().title_bar().ComputeLayout();
  for (UINT id = 1; id <= kIcons; ++id) {
    const RECT& r = layout.tray[id - 1];
    if (wm::RectEmpty(r)) break;
    SCOPED_TRACE(id);
    input().Tap(Centre(r));
    kernel().Settle();
    EXPECT_EQ(TakeCallbacks(), (std::vector<WPARAM>{id, id}));
  }
  input().Tap(Centre(layout.notifications.at(0)));
  kernel().Settle();
  ASSERT_EQ(received_.notifications.size(), 1u);
  EXPECT_EQ(received_.notifications[0].idFrom, kNoteId);
  EXPECT_TRUE(TakeCallbacks().empty());
  // The more-sign only opens its list: no icon hears of that tap.
  input().Tap(Centre(layout.more));
  kernel().Settle();
  EXPECT_NE(shell().open_popup(), nullptr);
  EXPECT_TRUE(TakeCallbacks().empty());
  EXPECT_TRUE(input().DismissMenu());
  kernel().Settle();
  EXPECT_EQ(shell().open_popup(), nullptr);
  EXPECT_TRUE(TakeCallbacks().empty());
}

TEST_P(CrowdedTitleBarTest, EveryHiddenIconIsReachedThroughTheMoreSign) {
  std::vector<shell::TrayIcon> hidden = shell().title_bar().HiddenTrayIcons();
  ASSERT_FALSE(hidden.empty());
  RECT more = shell().title_bar().ComputeLayout().more;
  for (const shell::TrayIcon& icon : hidden) {
    SCOPED_TRACE(kernel::Utf8(icon.tip));
    // As a person: the more-sign, then the icon's entry (through "More" when the list is long).
    input().Tap(Centre(more));
    kernel().Settle();
    ASSERT_TRUE(input().ChooseMenuItem(icon.tip));
    kernel().Settle();
    EXPECT_EQ(shell().open_popup(), nullptr);
    EXPECT_EQ(TakeCallbacks(), (std::vector<WPARAM>{icon.id, icon.id}));
    // The script's act by tip finds its way the same.
    ASSERT_TRUE(input().TapTray(icon.tip, false));
    kernel().Settle();
    EXPECT_EQ(TakeCallbacks(), (std::vector<WPARAM>{icon.id, icon.id}));
  }
  // Every level of the list lies on the screen.
  input().Tap(Centre(more));
  kernel().Settle();
  shell::OpenPopup* list = shell().open_popup();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->items.at(0).text, hidden.front().tip);
  EXPECT_LE(list->rect.bottom, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_GE(list->rect.top, GetSystemMetrics(SM_CYCAPTION));
}

TEST_F(TrayTest, AnIconThatGoesWhileTheListIsOpenIsNotTapped) {
  for (UINT id = 1; id <= 20; ++id)
    ASSERT_TRUE(Notify(NIM_ADD, Record(owner_, id, NIF_MESSAGE | NIF_TIP, nullptr, u"t")));
  std::vector<shell::TrayIcon> hidden = shell().title_bar().HiddenTrayIcons();
  ASSERT_FALSE(hidden.empty());
  ASSERT_TRUE(shell().title_bar().OpenTrayOverflow());
  ASSERT_TRUE(Notify(NIM_DELETE, Record(owner_, hidden[0].id, 0, nullptr, nullptr)));
  shell::OpenPopup* list = shell().open_popup();
  ASSERT_NE(list, nullptr);
  input().Tap(POINT{(list->item_rects[0].left + list->item_rects[0].right) / 2,
                    (list->item_rects[0].top + list->item_rects[0].bottom) / 2});
  kernel().Settle();
  EXPECT_EQ(shell().open_popup(), nullptr);
  EXPECT_TRUE(received_.Of(kCallback).empty());
}

}  // namespace
