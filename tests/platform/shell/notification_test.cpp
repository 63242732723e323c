// Title-bar notifications: adding, replacing, removing, the bubble, and the tap that reaches
// the sink window.
#include <aygshell.h>
#include <shellapi.h>

#include "kernel/text.h"
#include "shell_fixture.h"

namespace {

using shelltest::Received;
using shelltest::ShellTest;

// Two distinct notification classes. A notification is identified by class together with id, so
// the same id under each counts twice.
const CLSID kClass = {0x7a3c51e2, 0x94d0, 0x4b6f, {0x8e, 0x21, 0x5c, 0x0f, 0xb3, 0x6a, 0xd9, 0x47}};
const CLSID kOtherClass = {0x11111111, 0x2222, 0x3333, {4, 4, 4, 4, 4, 4, 4, 4}};

class NotificationTest : public ShellTest {
 protected:
  // The sink is a window in a started process, and `received_` collects what it is sent.
  void SetUp() override {
    ShellTest::SetUp();
    sink_ = StartWindowProcess(&received_);
  }
  // By default a notification goes straight to the tray, and the bubble test shows that means no
  // bubble. `csDuration` of 3 is the bubble's three seconds.
  SHNOTIFICATIONDATA Data(DWORD id, const char16_t* title, DWORD flags = SHNF_STRAIGHTTOTRAY,
                          const CLSID& clsid = kClass) {
    SHNOTIFICATIONDATA data{};
    data.cbStruct = sizeof(data);
    data.dwID = id;
    data.npPriority = SHNP_INFORM;
    data.csDuration = 3;
    data.grfFlags = flags;
    data.clsid = clsid;
    data.hwndSink = sink_;
    data.pszHTML = u"<b>Battery</b> is &lt;10%";
    data.pszTitle = title;
    return data;
  }

  Received received_;
  HWND sink_ = nullptr;
};

TEST_F(NotificationTest, AddReplaceAndRemove) {
  SHNOTIFICATIONDATA first = Data(13480, u"Velloran");
  EXPECT_EQ(SHNotificationAdd(&first), ERROR_SUCCESS);
  SHNOTIFICATIONDATA again = Data(13480, u"Velloran again");
  EXPECT_EQ(SHNotificationAdd(&again), ERROR_SUCCESS);  // same class and id: replaced
  SHNOTIFICATIONDATA other = Data(13480, u"Other", SHNF_STRAIGHTTOTRAY, kOtherClass);
  EXPECT_EQ(SHNotificationAdd(&other), ERROR_SUCCESS);
  nlohmann::json dump = shell().DumpNotifications();
  // Two entries remain: the replaced one, which keeps its place and takes the new title, and the
  // one under the other class.
  ASSERT_EQ(dump.size(), 2u);
  EXPECT_EQ(dump[0]["id"], 13480);
  EXPECT_EQ(dump[0]["title"], "Velloran again");
  EXPECT_EQ(dump[1]["title"], "Other");

  EXPECT_EQ(SHNotificationRemove(&kClass, 13480), ERROR_SUCCESS);
  EXPECT_NE(SHNotificationRemove(&kClass, 13480), ERROR_SUCCESS);  // gone already: harmless
  EXPECT_NE(SHNotificationRemove(&kClass, 99), ERROR_SUCCESS);
  // Only the other class's notification is left.
  EXPECT_EQ(shell().DumpNotifications().size(), 1u);

  SHNOTIFICATIONDATA bad = Data(1, u"Bad");
  // 20 is smaller than the structure, so the add is refused.
  bad.cbStruct = 20;
  EXPECT_EQ(SHNotificationAdd(&bad), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(SHNotificationAdd(nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(SHNotificationRemove(nullptr, 1), ERROR_INVALID_PARAMETER);
}

TEST_F(NotificationTest, ATapSendsTheSinkItsId) {
  SHNOTIFICATIONDATA data = Data(13480, u"Velloran");
  ASSERT_EQ(SHNotificationAdd(&data), ERROR_SUCCESS);
  // `false` is a plain tap, and `true` further down is a hold.
  EXPECT_TRUE(input().TapNotification(false));
  ASSERT_EQ(received_.notifications.size(), 1u);
  EXPECT_EQ(received_.notifications[0].idFrom, 13480u);
  EXPECT_EQ(received_.notifications[0].code, SHNN_ICONCLICKED);

  // The same through a tap on the title bar where the icon is drawn.
  RECT r = shell().title_bar().ComputeLayout().notifications.at(0);
  // Posts the press straight to the title bar at the centre of the first notification's icon, as a
  // real tap would arrive.
  wm().Post(shell().title_bar().window(), WM_LBUTTONDOWN, MK_LBUTTON,
            MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
  kernel().Settle();
  ASSERT_EQ(received_.notifications.size(), 2u);
  EXPECT_EQ(received_.notifications[1].idFrom, 13480u);

  // A hold on the icon: the sink, asking while it hears of it, is told of the hold.
  received_.asks_gesture_on = WM_NOTIFY;
  EXPECT_TRUE(input().TapNotification(true));
  EXPECT_EQ(received_.gestures, std::vector<DWORD>{GN_CONTEXTMENU});

  SHNotificationRemove(&kClass, 13480);
  // With the notification removed there is no icon left to tap.
  EXPECT_FALSE(input().TapNotification(false));
}

TEST_F(NotificationTest, NotificationsSitLeftOfTheTray) {
  NOTIFYICONDATAW tray{};
  tray.cbSize = sizeof(tray);
  tray.hWnd = sink_;
  tray.uID = 1;
  ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &tray));
  SHNOTIFICATIONDATA data = Data(7, u"Note");
  ASSERT_EQ(SHNotificationAdd(&data), ERROR_SUCCESS);
  shell::TitleBar::Layout layout = shell().title_bar().ComputeLayout();
  // The notification's icon ends at or before the first tray icon begins.
  EXPECT_LE(layout.notifications.at(0).right, layout.tray.at(0).left);
}

TEST_F(NotificationTest, OnlyANotificationNotStraightToTrayShowsABubbleForItsDuration) {
  SHNOTIFICATIONDATA quiet = Data(1, u"Quiet");
  ASSERT_EQ(SHNotificationAdd(&quiet), ERROR_SUCCESS);
  // A straight-to-tray notification opens no bubble.
  EXPECT_EQ(shell().bubble().window(), nullptr);

  SHNOTIFICATIONDATA loud = Data(2, u"Low battery", 0);
  ASSERT_EQ(SHNotificationAdd(&loud), ERROR_SUCCESS);
  HWND bubble = shell().bubble().window();
  ASSERT_NE(bubble, nullptr);
  EXPECT_TRUE(IsWindowVisible(bubble));
  // 2900 ms is still short of the three-second duration, and the extra 200 ms passes it.
  kernel().AdvanceTime(2900);
  EXPECT_TRUE(IsWindow(bubble));
  kernel().AdvanceTime(200);  // three seconds have passed
  EXPECT_FALSE(IsWindow(bubble));
  EXPECT_EQ(shell().DumpNotifications().size(), 2u);  // the icon stays

  // Adding the same notification again shows a new bubble. Removing the notification closes that
  // bubble at once instead of waiting for its time.
  ASSERT_EQ(SHNotificationAdd(&loud), ERROR_SUCCESS);
  bubble = shell().bubble().window();
  SHNotificationRemove(&kClass, 2);
  EXPECT_FALSE(IsWindow(bubble));
}

TEST(NotificationText, HtmlShowsAsPlainText) {
  const struct {
    const char16_t* html;
    const char16_t* text;
  } cases[] = {
      {u"<b>Battery</b> is &lt;10%", u"Battery is <10%"},
      {u"one<br>two", u"one\ntwo"},
      {u"a &amp; b&nbsp;c", u"a & b c"},
      {u"cut <i", u"cut "},
      {u"&unknown;", u"&unknown;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(kernel::Utf8(c.html));
    EXPECT_EQ(shell::PlainTextOfHtml(c.html), c.text);
  }
}

}  // namespace
