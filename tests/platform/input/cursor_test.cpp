/*
 * Drives the cursor through LoadCursorW and SetCursor and reads back through the device's input
 * state which cursor shows. Each load of a system cursor yields one shared handle, and refused
 * calls leave the shown cursor and set the last error. Each real change is logged with the kernel
 * time in a bounded list that the state dump also carries.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "device/state_dump.h"
#include "input/input.h"
#include "kernel/kernel.h"
#include "support/device_fixture.h"
#include "support/refusal_table.h"

namespace {

using CursorTest = DeviceTest;

TEST_F(CursorTest, NoCursorUntilAProgramAsksForOne) {
  EXPECT_EQ(device().input().CursorName(), "none");
  HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(LoadCursorW(nullptr, IDC_WAIT), wait);  // one per device
  // SetCursor returns the cursor it replaces, so the first call, made while nothing is shown, gets
  // null.
  EXPECT_EQ(SetCursor(wait), nullptr);
  EXPECT_EQ(device().input().CursorName(), "wait");
  HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  EXPECT_EQ(SetCursor(arrow), wait);
  EXPECT_EQ(device().input().CursorName(), "arrow");
  EXPECT_EQ(SetCursor(nullptr), arrow);
  EXPECT_EQ(device().input().CursorName(), "none");
}

TEST_F(CursorTest, UnknownCursorsAndHandlesFail) {
  EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCE(32513)), nullptr);
  EXPECT_EQ(LoadCursorW(nullptr, u"Hand"), nullptr);
  // The device has no cursor resources in programs.
  EXPECT_EQ(LoadCursorW(LoadLibraryW(u"coredll.dll"), IDC_ARROW), nullptr);

  SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  auto bogus = reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0x1234));
  // A handle the device never gave out is refused with null, the same value a first SetCursor
  // returns, so only the last error tells the refusal apart.
  EXPECT_EQ(SetCursor(bogus), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_CURSOR_HANDLE));
  EXPECT_EQ(device().input().CursorName(), "wait");  // unchanged
}

TEST_F(CursorTest, RefusalsSayWhyAndKeepTheCursor) {
  HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
  ASSERT_EQ(SetCursor(wait), nullptr);
  HINSTANCE module = LoadLibraryW(u"coredll.dll");
  auto made_up = reinterpret_cast<HCURSOR>(uintptr_t{0x1234});
  auto a_menu = reinterpret_cast<HCURSOR>(CreatePopupMenu());
  // Each row runs the call and expects it to return 0 and leave the given last error; a menu
  // handle is refused just like a made-up one.
  ExpectRefusals({
      {REFUSED(LoadCursorW(nullptr, u"Hand")), 0, ERROR_RESOURCE_NAME_NOT_FOUND},
      {REFUSED(LoadCursorW(nullptr, nullptr)), 0, ERROR_RESOURCE_NAME_NOT_FOUND},
      {REFUSED(LoadCursorW(module, IDC_ARROW)), 0, ERROR_RESOURCE_NAME_NOT_FOUND},
      {REFUSED(SetCursor(made_up)), 0, ERROR_INVALID_CURSOR_HANDLE},
      {REFUSED(SetCursor(a_menu)), 0, ERROR_INVALID_CURSOR_HANDLE},
  });
  EXPECT_EQ(device().input().CursorName(), "wait");
}

TEST_F(CursorTest, EveryChangeIsRecordedWithItsTimeAndDumped) {
  HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
  SetCursor(nullptr);  // already hidden: no change
  kernel().AdvanceTime(100);
  SetCursor(wait);
  // Setting the cursor already shown is no change and is not logged, so only two entries result.
  SetCursor(wait);
  kernel().AdvanceTime(1000);
  SetCursor(nullptr);
  using Change = input::Input::CursorChange;
  EXPECT_EQ(device().input().cursor_changes(),
            (std::vector<Change>{{100, "wait"}, {1100, "none"}}));
  nlohmann::json changes = device::StateDump(device())["cursor_changes"];
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0]["time_ms"], 100);
  EXPECT_EQ(changes[0]["cursor"], "wait");
}

// A device that runs for weeks shows the wait cursor at every load: only the last changes stay.
TEST_F(CursorTest, OnlyTheLastChangesAreKept) {
  HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
  const size_t kept = input::Input::kCursorChangesKept;
  // Starting from no cursor, each pass advances time by 1 ms and flips between wait and none, so
  // every call is a change, logged at times 1 to 3 × kept; only the last kept, from 2 × kept + 1
  // on, survive.
  for (size_t n = 0; n < 3 * kept; n++) {
    kernel().AdvanceTime(1);
    SetCursor(n % 2 == 0 ? wait : nullptr);
  }
  const std::vector<input::Input::CursorChange> changes = device().input().cursor_changes();
  ASSERT_EQ(changes.size(), kept);
  EXPECT_EQ(changes.back().time_ms, 3 * kept);
  EXPECT_EQ(changes.front().time_ms, 2 * kept + 1);
  // The last pass has an odd n, so it hid the cursor.
  EXPECT_EQ(changes.back().cursor, "none");
}

}  // namespace
