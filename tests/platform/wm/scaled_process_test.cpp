// Programs on a VGA screen (480 x 640): one that does not declare itself hi-res aware runs
// scaled, seeing the 240 x 320 device in everything it asks and hears; one with the CEUX
// HI_RES_AWARE resource sees the screen's own pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi/gdi.h"
#include "input/input.h"
#include "kernel/kernel.h"
#include "kernel/text.h"
#include "platform/resource_loader/res_builder.h"
#include "storage/filesystem.h"
#include "support/device_fixture.h"
#include "wm/wm.h"

// Geometry compared whole, and printed when it differs.
inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const RECT& r, std::ostream* out) {
  *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
inline bool operator==(const POINT& a, const POINT& b) {
  return a.x == b.x && a.y == b.y;
}
inline void PrintTo(const POINT& p, std::ostream* out) {
  *out << "(" << p.x << ", " << p.y << ")";
}

namespace scaled_process_test {

// What a window's procedure heard: the message and its lParam.
struct Heard {
  UINT message;
  LPARAM lParam;
};

// Keeps what it hears in the list that CreateWindowExW's last parameter names.
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    lParam = MAKELPARAM(create->cx, create->cy);
  }
  if (auto* heard = reinterpret_cast<std::vector<Heard>*>(GetWindowLongPtrW(window, GWL_USERDATA)))
    heard->push_back({message, lParam});
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeRecordingWindow(std::vector<Heard>* heard, int x, int y, int width, int height) {
  WNDCLASSW cls{};
  cls.lpfnWndProc = &RecordingProc;
  cls.lpszClassName = u"Recording";
  RegisterClassW(&cls);
  return CreateWindowExW(0, u"Recording", u"Recording", WS_VISIBLE, x, y, width, height, nullptr,
                         nullptr, nullptr, heard);
}

std::vector<LPARAM> HeardOf(const std::vector<Heard>& heard, UINT message) {
  std::vector<LPARAM> found;
  for (const Heard& h : heard)
    if (h.message == message) found.push_back(h.lParam);
  return found;
}

void PumpMessages() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
}

class VgaScreenTest : public DeviceTest {
 protected:
  VgaScreenTest() {
    screen_width_ = 480;
    screen_height_ = 640;
  }
  void SetUp() override {
    DeviceTest::SetUp();
    Boot();
  }
  RECT ScreenRect(HWND window) { return device().wm().Get(window)->rect; }
};

TEST_F(VgaScreenTest, ScaledProgramSeesTheSmallDevicesMetrics) {
  std::vector<int> seen;
  RunInProcess([&] {
    for (int index : {SM_CXSCREEN, SM_CYSCREEN, SM_CYCAPTION, SM_CYMENU, SM_CXSMICON, SM_CXICON,
                      SM_CXVSCROLL, SM_CXBORDER})
      seen.push_back(GetSystemMetrics(index));
    return 0;
  });
  EXPECT_EQ(seen, (std::vector<int>{240, 320, 26, 26, 16, 32, 13, 1}));
}

TEST_F(VgaScreenTest, ScaledProgramPlacesAndReadsItsWindowsInLogicalCoordinates) {
  std::vector<Heard> heard;
  RECT placed{}, moved{}, window_rect{}, client{};
  POINT on_screen{5, 5};
  RunInProcess([&] {
    HWND window = MakeRecordingWindow(&heard, 10, 26, 200, 100);
    placed = ScreenRect(window);
    GetWindowRect(window, &window_rect);
    GetClientRect(window, &client);
    ClientToScreen(window, &on_screen);
    MoveWindow(window, 0, 30, 240, 50, FALSE);
    moved = ScreenRect(window);
    return 0;
  });
  EXPECT_EQ(placed, (RECT{20, 52, 420, 252}));
  EXPECT_EQ(window_rect, (RECT{10, 26, 210, 126}));
  EXPECT_EQ(client, (RECT{0, 0, 200, 100}));
  EXPECT_EQ(on_screen, (POINT{15, 31}));
  EXPECT_EQ(moved, (RECT{0, 60, 480, 160}));
  EXPECT_EQ(HeardOf(heard, WM_CREATE), (std::vector<LPARAM>{MAKELPARAM(200, 100)}));
  EXPECT_EQ(HeardOf(heard, WM_SIZE),
            (std::vector<LPARAM>{MAKELPARAM(200, 100), MAKELPARAM(240, 50)}));
}

// What an EnumWindows callback read of the window it looks for.
struct EnumeratedRect {
  HWND wanted;
  RECT rect;
};

BOOL CALLBACK ReadWantedRect(HWND window, LPARAM param) {
  auto* read = reinterpret_cast<EnumeratedRect*>(param);
  if (window != read->wanted) return TRUE;
  GetWindowRect(window, &read->rect);
  return FALSE;
}

// The callback is the program's code, called from inside the device: what it asks, it asks in
// its own coordinates.
TEST_F(VgaScreenTest, ScaledProgramsEnumWindowsCallbackAsksInLogicalCoordinates) {
  std::vector<Heard> heard;
  EnumeratedRect read{};
  RunInProcess([&] {
    read.wanted = MakeRecordingWindow(&heard, 10, 26, 200, 100);
    EnumWindows(&ReadWantedRect, reinterpret_cast<LPARAM>(&read));
    return 0;
  });
  EXPECT_EQ(read.rect, (RECT{10, 26, 210, 126}));
}

TEST_F(VgaScreenTest, TapReachesScaledWindowAtHalfThePixels) {
  std::vector<Heard> heard;
  HWND window = nullptr;
  RunInProcess([&] {
    window = MakeRecordingWindow(&heard, 0, 26, 240, 200);
    PumpMessages();
    return 0;
  });
  ASSERT_EQ(ScreenRect(window), (RECT{0, 52, 480, 452}));
  device().input().Tap(POINT{301, 153});
  kernel().Settle();
  EXPECT_EQ(HeardOf(heard, WM_LBUTTONDOWN), (std::vector<LPARAM>{MAKELPARAM(150, 50)}));
  EXPECT_EQ(HeardOf(heard, WM_LBUTTONUP), (std::vector<LPARAM>{MAKELPARAM(150, 50)}));
}

TEST_F(VgaScreenTest, ScaledProgramsDrawingIsDoubled) {
  HWND window = nullptr;
  RunInProcess([&] {
    window = MakeRecordingWindow(nullptr, 0, 26, 240, 200);
    HDC dc = GetDC(window);
    RECT square{10, 10, 20, 20};
    FillRect(dc, &square, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(window, dc);
    PumpMessages();
    return 0;
  });
  const gdi::Surface& screen = device().gdi().screen();
  auto pixel = [&](int x, int y) { return screen.row(52 + y)[x]; };
  EXPECT_EQ(pixel(20, 20), 0u);
  EXPECT_EQ(pixel(39, 39), 0u);
  EXPECT_NE(pixel(19, 20), 0u);
  EXPECT_NE(pixel(40, 39), 0u);
}

// A native program that reports what it sees in its window's title ("480x640 192") and makes
// a window 240 wide, which shows 240 pixels wide when it is aware and 480 when scaled.
int WINAPI ReportingMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  DWORD dpi = 0, size = sizeof dpi;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Drivers\\Display\\GPE", 0, 0, &key) == ERROR_SUCCESS) {
    RegQueryValueExW(key, u"LogicalPixelsX", nullptr, nullptr, reinterpret_cast<BYTE*>(&dpi),
                     &size);
    RegCloseKey(key);
  }
  std::string seen = std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" +
                     std::to_string(GetSystemMetrics(SM_CYSCREEN)) + " " + std::to_string(dpi);
  HWND window = MakeRecordingWindow(nullptr, 0, 0, 240, 100);
  SetWindowTextW(window, kernel::Utf16(seen).c_str());
  PumpMessages();
  return 0;
}

std::vector<uint8_t> ResourcesWith(const restest::Id& type, const restest::Id& name,
                                   uint16_t value) {
  std::vector<uint8_t> word;
  restest::ResBuilder::Put16(word, value);
  return restest::ResBuilder().Add(type, name, word).bytes();
}

TEST_F(VgaScreenTest, OnlyTheHiResAwareResourceKeepsAProgramUnscaled) {
  struct Case {
    const char* what;
    std::vector<uint8_t> resources;
    const char16_t* seen;
    LONG width;
  };
  const std::vector<Case> cases = {
      {"aware", ResourcesWith(u"CEUX", u"HI_RES_AWARE", 1), u"480x640 192", 240},
      {"lower case names", ResourcesWith(u"ceux", u"hi_res_aware", 1), u"480x640 192", 240},
      {"value 0", ResourcesWith(u"CEUX", u"HI_RES_AWARE", 0), u"240x320 192", 480},
      {"other name", ResourcesWith(u"CEUX", u"HI_RES", 1), u"240x320 192", 480},
      {"no resources", {}, u"240x320 192", 480},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    std::string name = "reporting" + std::to_string(i);
    std::u16string path = u"\\" + kernel::Utf16(name) + u".exe";
    kernel().RegisterNativeProgram({.name = name,
                                    .entry = &ReportingMain,
                                    .resources = c.resources.empty() ? nullptr : c.resources.data(),
                                    .resources_size = c.resources.size()});
    kernel::ProgramDescription program;
    program.kind = kernel::ProgramDescription::Kind::Native;
    program.native = name;
    ASSERT_TRUE(device().files().WriteFile(path, kernel::FormatProgramDescription(program)));
    DWORD pid = kernel().StartProcess(path, u"");
    ASSERT_NE(pid, 0u);
    kernel().Settle();
    std::vector<HWND> windows = device().wm().WindowsOf(pid);
    ASSERT_EQ(windows.size(), 1u);
    const wm::Window* window = device().wm().Get(windows[0]);
    EXPECT_EQ(kernel::Utf8(window->title), kernel::Utf8(c.seen));
    EXPECT_EQ(window->rect.right - window->rect.left, c.width);
  }
}

TEST(HiResAwareResource, IsFoundOnlyWhole) {
  std::vector<uint8_t> aware = ResourcesWith(u"CEUX", u"HI_RES_AWARE", 1);
  EXPECT_TRUE(kernel::DeclaresHiResAware(aware.data(), aware.size()));
  // Cut anywhere before the entry's data ends (two bytes of padding follow it), the file holds
  // no such resource, and nothing is read past its end.
  for (size_t size = 0; size < aware.size() - 2; ++size)
    EXPECT_FALSE(kernel::DeclaresHiResAware(aware.data(), size)) << size;
  std::vector<uint8_t> ordinal = ResourcesWith(uint16_t{1}, u"HI_RES_AWARE", 1);
  EXPECT_FALSE(kernel::DeclaresHiResAware(ordinal.data(), ordinal.size()));
  EXPECT_FALSE(kernel::DeclaresHiResAware(nullptr, 0));
}

}  // namespace scaled_process_test
