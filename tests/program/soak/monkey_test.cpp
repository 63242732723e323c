// A few thousand random acts of a person on a device where Velloran runs beside several
// programs: taps, holds and drags anywhere on the screen, keys, the power and reset buttons, and
// choices in whatever menu, dialog or message box opens, with time passing between them so that
// timers and the refresh tick run. Velloran is started again whenever it has gone (its own Exit,
// a soft reset). Afterwards Velloran exits, and on a new device booted on the same image it reads
// back what it stored without falling back to anything and writes it out again unchanged.
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "program/launcher/launcher_fixture.h"
#include "program/soak/monkey.h"
#include "support/sanitized_build.h"

namespace program_test {
namespace {

using nlohmann::json;

// Sanitized builds do fewer acts: the mix is the same, a few thousand only take longer.
constexpr int kMonkeyActs = kSanitizedBuild ? 1500 : 3000;

constexpr uint32_t kMonkeySeed = 1;

// Programs the person starts now and then; the last one refuses to close when asked.
const std::u16string kMonkeyPrograms[] = {u"\\Windows\\notes.exe",    u"\\Windows\\pword.exe",
                                          u"\\Windows\\calc.exe",     u"\\Windows\\calendar.exe",
                                          u"\\Windows\\solitare.exe", u"\\Windows\\stubborn.exe"};
constexpr size_t kProgramsKeptRunning = 3;

class MonkeyTest : public LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    kernel::ProgramDescription stubborn;
    stubborn.windows = {{u"Stubborn", u"Stubborn_Main", true}, {u"Helper", u"Stubborn_Aux", false}};
    stubborn.closes = false;
    ASSERT_TRUE(device().files().WriteFile(u"\\Windows\\stubborn.exe",
                                           kernel::FormatProgramDescription(stubborn)));
  }

  // Three panes with items that start programs, a help page and the control panel.
  void StartWithThreePanes() {
    SettingsRecord record;
    record.pane_count = 3;
    record.titles[2] = u"Tools";
    StartWithPanes(
        record, {{{u"Notes", u"\\Windows\\Start Menu\\Programs\\Notes.lnk"},
                  {u"Word", u"\\Windows\\pword.exe"},
                  {u"Stubborn", u"\\Windows\\stubborn.exe"}},
                 {{u"Solitaire", u"\\Windows\\Start Menu\\Programs\\Games\\Solitaire.lnk"}},
                 {{u"Settings", u"\\Windows\\ctlpnl.exe"}, {u"Help", u"\\Windows\\Velloran.htm"}}});
  }

  // What a person does between acts: starts Velloran again when it has gone, comes back to it
  // now and then through its tray icon, and starts a program now and then while fewer than a
  // few run.
  void KeepGoing(monkey::Dice& dice) {
    if (device().hardware().suspended()) return;
    if (MainWindow() == nullptr) {
      StartVelloran();
      restarts_++;
    } else if (dice.Percent(15) && !device().shell().open_popup() &&
               device().shell().open_boxes().empty()) {
      device().input().TapTray(u"Velloran", false);
      kernel().Settle();
    }
    std::erase_if(started_, [&](DWORD pid) { return !Running(pid); });
    if (started_.size() < kProgramsKeptRunning && dice.Percent(20))
      started_.push_back(Launch(kMonkeyPrograms[dice.Below(std::size(kMonkeyPrograms))]));
  }

  // Time passes: mostly a moment, now and then long enough for several refresh ticks.
  void Pause(monkey::Dice& dice) {
    Wait(dice.Percent(5) ? dice.Between(5000, 60000) : dice.Between(30, 1500));
  }

  // Done, as a person finishes: the device woken, menus dismissed, boxes answered "no" or
  // "cancel" where they can be, then Velloran's own Exit.
  void FinishAndExit() {
    for (int round = 0; round < 20; round++) {
      shell::OpenPopup* popup = device().shell().open_popup();
      const std::vector<shell::OpenBox*>& boxes = device().shell().open_boxes();
      if (device().hardware().suspended()) {
        device().hardware().PressPowerButton();
      } else if (popup && !popup->done) {
        device().input().DismissMenu();
      } else if (!boxes.empty() && !boxes.back()->buttons.empty()) {
        const shell::OpenBox& box = *boxes.back();
        int answer = box.HasButton(IDCANCEL) ? IDCANCEL
                     : box.HasButton(IDNO)   ? IDNO
                                             : box.buttons.front();
        device().input().AnswerMessageBox(answer);
      } else {
        break;
      }
      kernel().Settle();
    }
    if (MainWindow() == nullptr) StartVelloran();
    PostClose(1);
    ASSERT_EQ(MainWindow(), nullptr);
  }

  std::vector<DWORD> started_;
  int restarts_ = 0;
};

uint32_t Field(const std::vector<uint8_t>& record, size_t offset) {
  return record[offset] | (record[offset + 1] << 8) | (record[offset + 2] << 16) |
         (static_cast<uint32_t>(record[offset + 3]) << 24);
}

// A pane's title from its slot in the record, up to its terminator; nullopt when the slot has
// none.
std::optional<std::u16string> SlotTitle(const std::vector<uint8_t>& record, size_t pane) {
  std::u16string title;
  for (size_t unit = 0; unit < 26; unit++) {
    size_t at = 28 + 52 * pane + 2 * unit;
    char16_t c = static_cast<char16_t>(record[at] | (record[at + 1] << 8));
    if (c == 0) return title;
    title += c;
  }
  return std::nullopt;
}

// The View menu's pane entries as the stored record names them: the last pane first.
std::vector<std::string> EntriesFor(const std::vector<uint8_t>& record) {
  std::vector<std::string> entries;
  for (uint32_t pane = Field(record, 12); pane > 0; pane--)
    entries.push_back(std::to_string(pane) + ". " + kernel::Utf8(*SlotTitle(record, pane - 1)));
  return entries;
}

// What happened between two snapshots of the stored values: each value removed, rewritten with
// other content or added, by name.
std::vector<std::string> Changes(const std::map<std::u16string, Stored>& before,
                                 const std::map<std::u16string, Stored>& after) {
  std::vector<std::string> changes;
  for (const auto& [name, value] : before) {
    auto now = after.find(name);
    if (now == after.end())
      changes.push_back(kernel::Utf8(name) + " removed");
    else if (now->second != value)
      changes.push_back(kernel::Utf8(name) + " rewritten");
  }
  for (const auto& [name, value] : after)
    if (!before.contains(name)) changes.push_back(kernel::Utf8(name) + " added");
  return changes;
}

// The View menu's pane entries, up to its first separator.
std::vector<std::string> ViewMenuPaneEntries(const json& bar) {
  std::vector<std::string> texts;
  for (const json& entry : bar.at("menus").at("40017")) {
    if (entry.value("separator", false)) break;
    texts.push_back(entry.at("text"));
  }
  return texts;
}

TEST_F(MonkeyTest, ThousandsOfRandomActsLeaveStoredPanesThatLoadAgain) {
  StartWithThreePanes();
  for (const std::u16string& path : {kMonkeyPrograms[0], kMonkeyPrograms[2], kMonkeyPrograms[5]})
    started_.push_back(Launch(path));
  monkey::Monkey person(device(), kMonkeySeed);
  DWORD shell_pid = device().shell().pid();
  int resets = 0;
  for (int act = 0; act < kMonkeyActs; act++) {
    person.Step();
    if (device().shell().pid() != shell_pid) {
      shell_pid = device().shell().pid();
      resets++;
    }
    Pause(person.dice());
    KeepGoing(person.dice());
  }
  std::printf("%d acts:", kMonkeyActs);
  for (size_t i = 0; i < person.counts().size(); i++)
    std::printf(" %s %d,", monkey::ActName(static_cast<monkey::Act>(i)), person.counts()[i]);
  std::printf(" Velloran started again %d times, %d soft resets\n", restarts_, resets);

  FinishAndExit();
  std::map<std::u16string, Stored> stored = StoredValues();
  std::optional<Stored> record = StoredValue(u"Settings");
  ASSERT_TRUE(record);
  ASSERT_EQ(record->type, static_cast<DWORD>(REG_BINARY));
  ASSERT_EQ(record->data.size(), 340u);
  uint32_t pane_count = Field(record->data, 12);
  ASSERT_GE(pane_count, 1u);
  ASSERT_LE(pane_count, 6u);
  EXPECT_LT(Field(record->data, 8), pane_count) << "CurrentPane";
  // The person types letters but never erases, so no title can have become empty.
  for (uint32_t pane = 0; pane < pane_count; pane++) {
    std::optional<std::u16string> title = SlotTitle(record->data, pane);
    ASSERT_TRUE(title) << "pane " << pane << " has no terminator";
    EXPECT_FALSE(title->empty()) << "pane " << pane;
  }

  testing::internal::CaptureStderr();
  BootNewDevice();
  if (MainWindow() == nullptr) StartVelloran();  // unless it starts with the device
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_NE(MainWindow(), nullptr);
  // Read as stored: nothing written over it at the start (a record it could not read would be
  // replaced by the first-start one), and the View menu names the stored panes.
  EXPECT_EQ(Changes(stored, StoredValues()), std::vector<std::string>{});
  EXPECT_EQ(ViewMenuPaneEntries(device().shell().DumpMenuBar()), EntriesFor(record->data));
  // Every list loaded whole: the Exit writes each one back as it was. The record may differ
  // where it is fitted to this screen (a pane's height), not in its panes.
  PostClose(1);
  ASSERT_EQ(MainWindow(), nullptr);
  std::map<std::u16string, Stored> after = StoredValues();
  std::optional<Stored> record_after = StoredValue(u"Settings");
  ASSERT_TRUE(record_after);
  EXPECT_EQ(EntriesFor(record_after->data), EntriesFor(record->data));
  after.erase(u"Settings");
  stored.erase(u"Settings");
  EXPECT_EQ(Changes(stored, after), std::vector<std::string>{});
}

}  // namespace
}  // namespace program_test
