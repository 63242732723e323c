// Whatever was stored under Velloran's key, it starts, runs, exits through its own Exit, and the
// pane items that were stored before are stored afterwards.
#include <functional>

#include "program/program_fixture.h"

namespace program_test {
namespace {

using nlohmann::json;

class BadStoredDataTest : public ProgramTest {
 protected:
  // Three panes of items, as an earlier run with three panes leaves them.
  void PlantPanes() {
    PlantText(u"LT001", u"Notes");
    PlantText(u"LP001", u"\\Windows\\Start Menu\\Programs\\Notes.lnk");
    PlantText(u"LT002", u"Word");
    PlantText(u"LP002", u"\\Windows\\Start Menu\\Programs\\Word.lnk");
    PlantText(u"LT003", u"Calculator");
    PlantText(u"LP003", u"\\Windows\\calc.exe");
    PlantText(u"LT101", u"Solitaire");
    PlantText(u"LP101", u"\\Windows\\Start Menu\\Programs\\Games\\Solitaire.lnk");
    PlantText(u"LT201", u"Extra");
    PlantText(u"LP201", u"\\Windows\\notes.exe");
  }
  // The item values stored as text: what must still be stored, unchanged, after the run.
  std::map<std::u16string, Stored> ItemTexts() {
    std::map<std::u16string, Stored> items;
    for (const auto& [name, value] : StoredValues())
      if (name != u"Settings" && value.type == REG_SZ) items[name] = value;
    return items;
  }
  // Starts Velloran on what is stored, lets it refresh a few times and ends it through its own
  // Exit; every item text stored before must be stored unchanged afterwards.
  void RunAndCheck(uint32_t pane_count_after) {
    std::map<std::u16string, Stored> items_before = ItemTexts();
    pid_ = StartVelloran();
    Wait(10000);
    ASSERT_TRUE(Running(pid_));
    ASSERT_NE(TrayIcon(5000), nullptr);
    PostClose(1);
    ASSERT_FALSE(Running(pid_));
    EXPECT_EQ(ExitCode(pid_), 0);

    std::map<std::u16string, Stored> items_after = ItemTexts();
    for (const auto& [name, value] : items_before) {
      SCOPED_TRACE(kernel::Utf8(name));
      auto kept = items_after.find(name);
      ASSERT_NE(kept, items_after.end()) << "lost";
      EXPECT_EQ(kept->second, value);
    }
    std::optional<Stored> record = StoredValue(u"Settings");
    ASSERT_TRUE(record);
    ASSERT_EQ(record->data.size(), 340u);
    EXPECT_EQ(Field(record->data, 12), pane_count_after) << "PaneCount";
    EXPECT_LT(Field(record->data, 8), pane_count_after) << "CurrentPane";
  }
  // Ready for the next case: no Velloran running, nothing stored.
  void Forget() {
    if (Running(pid_)) PostClose(1);
    if (reg::Key* key = AppKey()) {
      ASSERT_EQ(device().registry().DeleteKey(*key), ERROR_SUCCESS);
    }
  }

  static uint32_t Field(const std::vector<uint8_t>& record, size_t offset) {
    return record[offset] | (record[offset + 1] << 8) | (record[offset + 2] << 16) |
           (static_cast<uint32_t>(record[offset + 3]) << 24);
  }

  DWORD pid_ = 0;
};

std::vector<uint8_t> Prefix(std::vector<uint8_t> bytes, size_t length) {
  bytes.resize(length);
  return bytes;
}

SettingsRecord ThreePanes() {
  SettingsRecord record;
  record.pane_count = 3;
  record.titles[2] = u"Third";
  return record;
}

TEST_F(BadStoredDataTest, StartsRunsExitsAndKeepsEveryStoredItem) {
  std::u16string long_title(200, u'T');
  struct Case {
    const char* name;
    std::function<void()> plant;
    uint32_t pane_count_after;  // what the record stored at exit holds
  };
  const Case cases[] = {
      // 12 bytes end before PaneCount: the panes with stored items are kept.
      {"12-byte record",
       [this] { Plant(u"Settings", REG_BINARY, Prefix(ThreePanes().Bytes(), 12)); }, 3},
      // Longer than the record: unreadable, yet not a first start for the stored panes.
      {"344-byte record",
       [this] { Plant(u"Settings", REG_BINARY, Prefix(ThreePanes().Bytes(), 344)); }, 3},
      {"PaneCount 9",
       [this] {
         SettingsRecord record = ThreePanes();
         record.pane_count = 9;
         PlantSettings(record);
       },
       6},
      {"CurrentPane beyond PaneCount",
       [this] {
         SettingsRecord record = ThreePanes();
         record.current_pane = 5;
         PlantSettings(record);
       },
       3},
      {"RefreshSeconds 0",
       [this] {
         SettingsRecord record = ThreePanes();
         record.refresh_seconds = 0;
         PlantSettings(record);
       },
       3},
      {"200-character title",
       [&] {
         PlantSettings(ThreePanes());
         PlantText(u"LT002", long_title);
       },
       3},
      // Position 04 after a gap belongs to no list; it stays stored all the same.
      {"gap in the numbered values",
       [this] {
         PlantSettings(ThreePanes());
         PlantText(u"LT005", u"Beyond the gap");
         PlantText(u"LP005", u"\\Windows\\notes.exe");
       },
       3},
      {"numbers where text belongs",
       [this] {
         PlantSettings(ThreePanes());
         Plant(u"LT002", REG_DWORD, DwordBytes(0x00410042));
         Plant(u"LP101", REG_DWORD, DwordBytes(7));
         Plant(u"HT001", REG_DWORD, DwordBytes(0));
       },
       3},
      {"text where the record belongs", [this] { PlantText(u"Settings", u"on"); }, 3},
      {"long text where the record belongs",
       [this] { PlantText(u"Settings", std::u16string(300, u'x')); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlantPanes();
    c.plant();
    RunAndCheck(c.pane_count_after);
    Forget();
  }
}

TEST_F(BadStoredDataTest, StoredRefreshPeriodZeroStillRefreshesEveryFewSeconds) {
  SettingsRecord record;
  record.refresh_seconds = 0;
  PlantSettings(record);
  StartVelloran();
  HWND main = MainWindow();
  bool found = false;
  for (const wm::Timer& timer : device().wm().timers()) {
    if (timer.window != main || timer.id != 582) continue;
    found = true;
    EXPECT_GE(timer.period, 1000u);
  }
  EXPECT_TRUE(found);

  Launch(u"\\Windows\\calendar.exe");
  Wait(3000);
  EXPECT_EQ(TaskTrayTips(), (std::vector<std::u16string>{u"Calendar"}));
}

// The View menu's pane entries, highest pane first, up to its first separator.
std::vector<std::string> PaneEntries(const json& bar) {
  std::vector<std::string> texts;
  for (const json& entry : bar.at("menus").at("40017")) {
    if (entry.value("separator", false)) break;
    texts.push_back(entry.at("text"));
  }
  return texts;
}

TEST_F(BadStoredDataTest, PanesWhoseTitlesWereLostWithTheRecordGetReadableTitles) {
  SettingsRecord titled;
  titled.pane_count = 4;
  titled.titles = {u"Work", u"Play", u"Third", u"Fourth"};
  struct Case {
    const char* name;
    std::vector<uint8_t> record;
    std::vector<std::string> entries;
  };
  const Case cases[] = {
      {"3-byte record",
       Prefix(titled.Bytes(), 3),
       {"4. Pane 4", "3. Pane 3", "2. Games", "1. Applications"}},
      // Cut inside the second title: the first one was read whole and stays.
      {"record cut in the second title",
       Prefix(titled.Bytes(), 28 + 52 + 10),
       {"4. Pane 4", "3. Pane 3", "2. Games", "1. Work"}},
      {"unreadable record",
       Prefix(titled.Bytes(), 344),
       {"4. Pane 4", "3. Pane 3", "2. Games", "1. Applications"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlantText(u"LT001", u"Notes");
    PlantText(u"LP001", u"\\Windows\\Start Menu\\Programs\\Notes.lnk");
    PlantText(u"LT301", u"Extra");
    PlantText(u"LP301", u"\\Windows\\notes.exe");
    Plant(u"Settings", REG_BINARY, c.record);
    pid_ = StartVelloran();
    EXPECT_EQ(PaneEntries(device().shell().DumpMenuBar()), c.entries);
    Forget();
  }
}

}  // namespace
}  // namespace program_test
