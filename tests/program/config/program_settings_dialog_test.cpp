// The Program Settings dialog: the boxes and field show what is stored; closing (Done or any
// command) stores them and applies them to the refresh timer, the title-bar icon and the tray
// icon; "Run at Soft Reset" writes or deletes the StartUp shortcut at its tap.
#include "program/config/settings_dialog_fixture.h"
#include "pocketpc/programs.h"
#include "storage/shortcut.h"
#include "resources/resource.h"

namespace program_test {
namespace {

// Control ids of the settings dialog. DialogWith finds the dialog by kRefresh, the refresh field.
constexpr int kRefresh = 1034;
constexpr int kRunAtSoftReset = 1003;
constexpr int kShowTitleBarIcon = 1009;
constexpr int kHideTrayIcon = 1011;
// The notification id that HasNotification looks for when checking the title-bar icon.
constexpr DWORD kTitleBarIcon = 13480;

// Pairs a check box id with the bit of the stored flags that the box shows.
struct Box {
  int id;
  uint32_t flag;
};
// Bit 0x002 has no box here, so a flag word can hold a bit that no tap changes. The stop-mode case
// relies on this.
constexpr Box kBoxes[] = {{1003, 0x001}, {1004, 0x004}, {1005, 0x008}, {1006, 0x010},
                          {1008, 0x020}, {1009, 0x040}, {1010, 0x080}, {1011, 0x100}};

// The StartUp shortcut that "Run at Soft Reset" writes. The tests read this device file to see
// whether it exists.
const std::u16string kShortcut = u"\\Windows\\StartUp\\Velloran.lnk";

class ProgramSettingsTest : public SettingsDialogTest {
 protected:
  // Plants a Settings record with these flags and refresh seconds before Velloran starts, so the
  // dialog opens on known values.
  void StartWithRefresh(uint32_t flags, uint32_t seconds) {
    SettingsRecord record;
    record.flags = flags;
    record.refresh_seconds = seconds;
    PlantSettings(record);
    StartVelloran();
  }
  // Returns null when choosing Settings did not open a dialog holding the refresh field.
  HWND OpenSettings() {
    OpenViewMenu();
    EXPECT_TRUE(Choose(u"Settings"));
    return DialogWith(kRefresh);
  }
  // Returns the period in milliseconds of the main window's timer with id 582, or 0 when that
  // timer is not set. A missing timer then fails every comparison with seconds × 1000.
  uint32_t RefreshPeriod() {
    for (const wm::Timer& timer : device().wm().timers())
      if (timer.window == MainWindow() && timer.id == 582) return timer.period;
    return 0;
  }
};

TEST_F(ProgramSettingsTest, BoxesAndFieldShowTheStoredFlagsAndPeriod) {
  // 0x1FD sets all eight box bits. 0x0A4 sets only the bits of 1004, 1008 and 1010
  // (0x004|0x020|0x080). 0x000 sets none.
  for (uint32_t flags : {0x1FDu, 0x0A4u, 0x000u}) {
    SCOPED_TRACE(flags);
    StartWithRefresh(flags, 7);
    // Cleared so that the draw ops read below come only from the dialog's own painting.
    device().gdi().ClearDrawOps();
    HWND dialog = OpenSettings();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextIn(dialog, kRefresh), u"7");
    for (const Box& box : kBoxes)
      EXPECT_EQ(Checked(dialog, box.id), (flags & box.flag) != 0) << box.id;
    // Settles so the heading has been painted before its draw ops and pixel are read.
    kernel().Settle();
    COLORREF heading = CLR_INVALID;
    for (const gdi::DrawOp& op : DrawOpsOf(Control(dialog, IDC_HEADING)))
      if (op.op == "DrawText") heading = op.colour;
    // COLORREF keeps red in the low byte and blue in the third, so 0xFF0000 is pure blue.
    EXPECT_EQ(heading, 0xFF0000u) << "blue";
    EXPECT_EQ(Pixel(device().wm().Get(Control(dialog, IDC_HEADING))->rect.left + 1,
                    device().wm().Get(Control(dialog, IDC_HEADING))->rect.top + 1),
              0xFFFFFFu)
        << "on white";
    // Ends Velloran so the next round starts again with the next flags.
    PostClose(1);
  }
}

TEST_F(ProgramSettingsTest, ClosingStoresAndAppliesTheValues) {
  struct Case {
    const char* what;
    uint32_t flags;
    std::vector<int> tapped;
    const char16_t* typed;  // into the refresh field; null leaves it
    std::function<void(HWND dialog)> close;
    uint32_t stored_flags;
    uint32_t stored_seconds;
    bool tray_icon;
    bool title_bar_icon;
  };
  auto done = [this](HWND dialog) { Done(dialog); };
  auto pane_button = [this](HWND) { Command(40076); };
  // Expected flags come from toggling the tapped boxes' bits. 0x7C with 1008 (0x020) gives 0x5C.
  // 1009 and 1011 (0x040, 0x100) turn 0x7C into 0x13C and back. 1004 and 1010 (0x004, 0x080) give
  // 0xF8. Seconds stay at the planted 3 unless typed, and are held within 1..120.
  const Case cases[] = {
      {"Confirm Stop All cleared, 10 s typed", 0x7C, {1008}, u"10", done, 0x5C, 10, true, true},
      {"both icons given up",
       0x7C,
       {kShowTitleBarIcon, kHideTrayIcon},
       nullptr,
       done,
       0x13C,
       3,
       false,
       false},
      {"both icons wanted again, shown at once",
       0x13C,
       {kShowTitleBarIcon, kHideTrayIcon},
       nullptr,
       done,
       0x7C,
       3,
       true,
       true},
      {"closed by a pane button", 0x7C, {1004, 1010}, u"45", pane_button, 0xF8, 45, true, true},
      {"stop mode has no box and stays", 0x7E, {}, nullptr, done, 0x7E, 3, true, true},
      {"an empty field is held to 1 s", 0x7C, {}, u"", done, 0x7C, 1, true, true},
      {"a typed 0 is held to 1 s", 0x7C, {}, u"0", done, 0x7C, 1, true, true},
      {"500 is held to 120 s", 0x7C, {}, u"500", done, 0x7C, 120, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartWithRefresh(c.flags, 3);
    HWND dialog = OpenSettings();
    ASSERT_NE(dialog, nullptr);
    for (int id : c.tapped) Tap(dialog, id);
    // nullptr leaves the field at 3, while u"" empties it, which stores 1.
    if (c.typed) Type(dialog, kRefresh, c.typed);
    c.close(dialog);
    EXPECT_EQ(DialogWith(kRefresh), nullptr);
    EXPECT_EQ(StoredFlags(), c.stored_flags);
    EXPECT_EQ(StoredRefresh(), c.stored_seconds);
    // The timer must follow the stored seconds, so closing restarts it with the new period.
    EXPECT_EQ(RefreshPeriod(), c.stored_seconds * 1000);
    EXPECT_EQ(TrayIcon(5000) != nullptr, c.tray_icon);
    EXPECT_EQ(HasNotification(kTitleBarIcon), c.title_bar_icon);
    EXPECT_FALSE(device().files().ReadFile(kShortcut)) << "only its own box writes the shortcut";
    PostClose(1);
  }
}

TEST_F(ProgramSettingsTest, RunAtSoftResetWritesAndDeletesTheShortcutAtItsTap) {
  // A shortcut left from elsewhere is replaced, not kept.
  WriteShortcut(kShortcut, u"\\Windows\\old.exe");
  StartWithRefresh(0x7C, 3);
  HWND dialog = OpenSettings();
  ASSERT_NE(dialog, nullptr);
  Type(dialog, kRefresh, u"9");
  Tap(dialog, kRunAtSoftReset);
  // The shortcut's target is Velloran's path in quotes followed by " S".
  std::u16string target = u"\"" + std::u16string(pocketpc::kVelloranPath) + u"\" S";
  EXPECT_EQ(device().files().ReadFile(kShortcut), storage::FormatShortcut(target));
  // 0x7C gains bit 0x001. The 9 typed before the tap is stored along with it, even though the
  // dialog is still open.
  EXPECT_EQ(StoredFlags(), 0x7Du) << "stored at the tap, with the field";
  EXPECT_EQ(StoredRefresh(), 9u);

  // A second tap unchecks the box: the file is deleted and bit 0x001 is cleared again.
  Tap(dialog, kRunAtSoftReset);
  EXPECT_FALSE(device().files().ReadFile(kShortcut));
  EXPECT_EQ(StoredFlags(), 0x7Cu);
  ASSERT_NE(DialogWith(kRefresh), nullptr) << "the dialog stays open";
}

}  // namespace
}  // namespace program_test
