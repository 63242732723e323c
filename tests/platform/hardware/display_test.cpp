#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "gdi/gdi.h"
#include "hardware/hardware.h"
#include "shell/shell.h"
#include "wm/wm.h"
#include <aygshell.h>
#include "support/device_fixture.h"

namespace {

class DisplayTest : public DeviceTest {
 protected:
  int Query(DWORD escape) {
    HDC dc = GetDC(nullptr);
    int answer = ExtEscape(dc, QUERYESCSUPPORT, sizeof(escape), reinterpret_cast<LPCSTR>(&escape),
                           0, nullptr);
    ReleaseDC(nullptr, dc);
    return answer;
  }

  int SetPower(ULONG state, ULONG length = sizeof(VIDEO_POWER_MANAGEMENT)) {
    VIDEO_POWER_MANAGEMENT request{length, 1, state};
    HDC dc = GetDC(nullptr);
    int answer = ExtEscape(dc, SETPOWERMANAGEMENT, sizeof(request),
                           reinterpret_cast<LPCSTR>(&request), 0, nullptr);
    ReleaseDC(nullptr, dc);
    return answer;
  }

  // The orientation request the program makes: a zeroed record with the size, fields and value.
  LONG ChangeOrientation(DWORD fields, DWORD* orientation, DWORD flags) {
    DEVMODEW mode{};
    mode.dmSize = sizeof(mode);
    mode.dmFields = fields;
    mode.dmDisplayOrientation = *orientation;
    LONG result = ChangeDisplaySettingsEx(nullptr, &mode, nullptr, flags, nullptr);
    *orientation = mode.dmDisplayOrientation;
    return result;
  }
};

TEST_F(DisplayTest, EscapeSupportDependsOnTheDriver) {
  struct Case {
    bool offered;
    DWORD escape;
    int answer;
  };
  const Case cases[] = {
      {true, QUERYESCSUPPORT, 1},     {true, SETPOWERMANAGEMENT, 1},
      {true, GETPOWERMANAGEMENT, 1},  {true, 4242, 0},
      {false, QUERYESCSUPPORT, 1},    {false, SETPOWERMANAGEMENT, 0},
      {false, GETPOWERMANAGEMENT, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "escape " << c.escape << (c.offered ? "" : " without"));
    device().hardware().set_display_power_escape(c.offered);
    EXPECT_EQ(Query(c.escape), c.answer);
  }
}

TEST_F(DisplayTest, PowerEscapeSwitchesTheDisplay) {
  EXPECT_EQ(SetPower(VideoPowerOff), 1);
  EXPECT_FALSE(device().hardware().display_on());
  EXPECT_EQ(device().hardware().DumpScreen()["display"], "off");
  EXPECT_EQ(device().hardware().DumpScreen()["power"], "on");

  VIDEO_POWER_MANAGEMENT state{};
  HDC dc = GetDC(nullptr);
  EXPECT_EQ(
      ExtEscape(dc, GETPOWERMANAGEMENT, 0, nullptr, sizeof(state), reinterpret_cast<LPSTR>(&state)),
      1);
  ReleaseDC(nullptr, dc);
  EXPECT_EQ(state.PowerState, static_cast<ULONG>(VideoPowerOff));

  EXPECT_EQ(SetPower(VideoPowerOn), 1);
  EXPECT_TRUE(device().hardware().display_on());
}

TEST_F(DisplayTest, PowerEscapeRefusesBadRequests) {
  EXPECT_LT(SetPower(VideoPowerOff, 8), 0);  // Length too small
  EXPECT_LT(SetPower(9), 0);                 // no such power state
  EXPECT_TRUE(device().hardware().display_on());
  // Without the escape, the request is not known at all.
  device().hardware().set_display_power_escape(false);
  EXPECT_EQ(SetPower(VideoPowerOff), 0);
  EXPECT_TRUE(device().hardware().display_on());
  // A stale device context.
  HDC dc = GetDC(nullptr);
  ReleaseDC(nullptr, dc);
  DWORD escape = SETPOWERMANAGEMENT;
  EXPECT_LT(ExtEscape(dc, QUERYESCSUPPORT, 4, reinterpret_cast<LPCSTR>(&escape), 0, nullptr), 0);
}

TEST_F(DisplayTest, RotationTurnsTheScreen) {
  struct Case {
    DWORD orientation;
    int width, height, degrees;
  };
  const Case cases[] = {{DMDO_90, 320, 240, 90},
                        {DMDO_180, 240, 320, 180},
                        {DMDO_270, 320, 240, 270},
                        {DMDO_0, 240, 320, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    DWORD value = c.orientation;
    EXPECT_EQ(ChangeOrientation(DM_DISPLAYORIENTATION, &value, 0), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(device().gdi().width(), c.width);
    EXPECT_EQ(device().gdi().height(), c.height);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), c.width);
    DWORD current = 0;
    EXPECT_EQ(ChangeOrientation(DM_DISPLAYORIENTATION, &current, CDS_TEST), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(current, c.orientation);
    nlohmann::json screen = device().hardware().DumpScreen();
    EXPECT_EQ(screen["orientation"], c.degrees);
    EXPECT_EQ(screen["width"], c.width);
  }
}

TEST_F(DisplayTest, RotationRefusesWhatTheDisplayCannotDo) {
  DWORD value = 3;  // no such orientation
  EXPECT_EQ(ChangeOrientation(DM_DISPLAYORIENTATION, &value, 0), DISP_CHANGE_BADMODE);
  EXPECT_EQ(device().hardware().orientation(), static_cast<DWORD>(DMDO_0));

  DEVMODEW wrong_size{};
  wrong_size.dmSize = sizeof(wrong_size) - 2;
  wrong_size.dmFields = DM_DISPLAYORIENTATION;
  wrong_size.dmDisplayOrientation = DMDO_90;
  EXPECT_EQ(ChangeDisplaySettingsEx(nullptr, &wrong_size, nullptr, 0, nullptr),
            DISP_CHANGE_BADPARAM);
  EXPECT_EQ(ChangeDisplaySettingsEx(nullptr, nullptr, nullptr, 0, nullptr), DISP_CHANGE_BADPARAM);

  device().hardware().set_rotatable(false);
  value = DMDO_90;
  EXPECT_EQ(ChangeOrientation(DM_DISPLAYORIENTATION, &value, 0), DISP_CHANGE_BADMODE);
  EXPECT_EQ(device().gdi().width(), 240);
}

TEST_F(DisplayTest, OrientationQueryTellsWhetherTheDisplayTurns) {
  // The program asks with 1, and once more with 4 when the first answer is 0.
  DWORD value = DMDO_90;
  EXPECT_EQ(ChangeOrientation(DM_DISPLAYQUERYORIENTATION, &value, CDS_TEST),
            DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(value, static_cast<DWORD>(DMDO_90 | DMDO_180 | DMDO_270));
  device().hardware().set_rotatable(false);
  for (DWORD asked : {DWORD{DMDO_90}, DWORD{DMDO_270}}) {
    value = asked;
    ChangeOrientation(DM_DISPLAYQUERYORIENTATION, &value, CDS_TEST);
    EXPECT_EQ(value, 0u);
  }
}

TEST_F(DisplayTest, RotationIsReachedThroughTheCoreLibrary) {
  HMODULE core = LoadLibraryW(u"coredll.dll");
  auto change = reinterpret_cast<CHANGEDISPLAYSETTINGSEX>(
      reinterpret_cast<void (*)()>(GetProcAddressW(core, u"ChangeDisplaySettingsEx")));
  ASSERT_NE(change, nullptr);
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  mode.dmFields = DM_DISPLAYORIENTATION;
  mode.dmDisplayOrientation = DMDO_270;
  EXPECT_EQ(change(nullptr, &mode, nullptr, 0, nullptr), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(device().gdi().width(), 320);
}

// What the turned screen tells a program's window, in order.
std::vector<UINT>& TurnMessages() {
  static std::vector<UINT> messages;
  return messages;
}

LRESULT CALLBACK TurnRecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTINGCHANGE || message == WM_SIZE || message == WM_PAINT)
    TurnMessages().push_back(message);
  if (message == WM_PAINT) ValidateRect(window, nullptr);
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(DisplayTest, TurnedScreenIsToldToEveryWindowAndTheBarsFollowIt) {
  Boot();
  TurnMessages().clear();
  HWND window = nullptr, bar = nullptr;
  RunInProcess([&] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = TurnRecordingProc;
    wc.lpszClassName = u"Turned";
    RegisterClassW(&wc);
    window = CreateWindowExW(0, u"Turned", u"Turned", WS_VISIBLE, 0, 26, 240, 268, nullptr, nullptr,
                             nullptr, nullptr);
    SHMENUBARINFO info{};
    info.cbSize = sizeof(info);
    info.hwndParent = window;
    info.dwFlags = SHCMBF_EMPTYBAR;
    SHCreateMenuBar(&info);
    bar = info.hwndMB;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
    return 0;
  });
  ASSERT_NE(bar, nullptr);
  TurnMessages().clear();
  DWORD value = DMDO_90;
  ASSERT_EQ(ChangeOrientation(DM_DISPLAYORIENTATION, &value, 0), DISP_CHANGE_SUCCESSFUL);
  kernel().Settle();
  EXPECT_EQ(TurnMessages(), (std::vector<UINT>{WM_SETTINGCHANGE, WM_SIZE, WM_PAINT}));
  wm::WindowManager& wm = device().wm();
  auto edges = [&](HWND shown) {
    const RECT& r = wm.Get(shown)->rect;
    return std::vector<LONG>{r.left, r.top, r.right, r.bottom};
  };
  EXPECT_EQ(edges(device().shell().title_bar().window()), (std::vector<LONG>{0, 0, 320, 26}));
  EXPECT_EQ(edges(bar), (std::vector<LONG>{0, 240 - 26, 320, 240}));
}

}  // namespace
