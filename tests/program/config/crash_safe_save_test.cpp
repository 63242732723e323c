// Velloran saves its Settings and every pane while the writer of the registry file is killed at
// each step of the save: a device booted afterwards on the same image always reads its registry,
// every value is there with its old or its new content, never torn, never missing, and every
// group of changes (the whole save, or each part of a save with commit points between its parts)
// is all old or all new: a pane's list, titles and paths together, is the old or the new list.
#include <memory>
#include <set>
#include <string>

#include "config/item_list.h"
#include "config/item_storage.h"
#include "config/settings.h"
#include "launcher/icon_item.h"
#include "program/program_fixture.h"
#include "storage/host_file.h"
#include "support/temp_folder.h"

namespace program_test {
namespace {

// What Velloran keeps: its Settings record and the titles and paths of each pane's items.
struct SavedState {
  DWORD flags;
  DWORD pane_count;
  std::vector<std::vector<std::u16string>> panes;  // item titles, pane by pane
};

std::u16string PathOf(std::u16string_view title) {
  return u"\\Windows\\Start Menu\\Programs\\" + std::u16string(title) + u".lnk";
}

// A pane's list as Velloran loads it: (title, path) in order.
using PaneList = std::vector<std::pair<std::u16string, std::u16string>>;

PaneList ListOf(const std::vector<std::u16string>& titles) {
  PaneList list;
  for (const std::u16string& title : titles) list.emplace_back(title, PathOf(title));
  return list;
}

// How a save is cut into groups: one for the whole save, or a commit point after its Settings
// and after each pane.
enum class Groups { OneForTheSave, OneForEachPart };

// What a device booted on the image shows: its registry and each pane's list as Velloran loads it.
struct Seen {
  nlohmann::json dump;
  std::vector<PaneList> panes;
};

class CrashSafeSaveTest : public ::testing::Test {
 protected:
  void SetUp() override { image_ = NewTempFolder("crash"); }
  void TearDown() override { RemoveTempFolder(image_); }

  std::filesystem::path RegistryFile() const { return image_ / "registry.reg"; }

  std::unique_ptr<device::Device> BootDevice() {
    device::Options options;
    options.image = image_;
    auto device = std::make_unique<device::Device>(options);
    device->Boot();
    return device;
  }

  // Saves the state through Velloran's own save functions, as it does when it exits.
  void Save(device::Device& device, const SavedState& state,
            Groups groups = Groups::OneForTheSave) {
    PrepareProgramState(device.kernel());
    AppState.Settings.Flags = state.flags;
    AppState.Settings.RefreshSeconds = DefaultRefreshSeconds;
    AppState.Settings.PaneCount = state.pane_count;
    for (int pane = 0; pane < MaxPanes; pane++) {
      AppState.Settings.PaneLines[pane] = static_cast<SHORT>(2 + pane);
      std::u16string title = u"Pane " + kernel::Utf16(std::to_string(pane + 1));
      SetPaneTitle(&AppState.Settings, pane, title.c_str());
      AppState.PaneLists[pane] = NewItemList();
      if (static_cast<size_t>(pane) < state.panes.size())
        for (const std::u16string& item : state.panes[pane])
          AppendItem(AppState.PaneLists[pane],
                     NewIconItem(nullptr, item.c_str(), PathOf(item).c_str()));
    }
    auto part_done = [&] {
      if (groups == Groups::OneForEachPart) RegFlushKey(HKEY_LOCAL_MACHINE);
    };
    SaveSettings();
    part_done();
    for (int pane = 0; pane < MaxPanes; pane++) {
      SaveItemList(AppState.PaneLists[pane], u"L", pane);
      part_done();
    }
    for (ItemList*& list : AppState.PaneLists) {
      DeleteItemList(list);
      list = nullptr;
    }
    ResetAppState();
  }

  // Saves the state on a freshly booted device whose registry writer dies at the fault point.
  void SaveWithFault(const SavedState& state, storage::FaultPoint* fault, Groups groups) {
    std::unique_ptr<device::Device> device = BootDevice();
    device->registry().SetFaultPoint(fault);
    Save(*device, state, groups);
  }

  // What a device booted on the image shows, and what it said on stderr.
  Seen BootAndLook(std::string* said) {
    testing::internal::CaptureStderr();
    std::unique_ptr<device::Device> device = BootDevice();
    *said = testing::internal::GetCapturedStderr();
    Seen seen{device->registry().Dump(), {}};
    PrepareProgramState(device->kernel());
    ItemList* list = NewItemList();
    for (int pane = 0; pane < MaxPanes; pane++) {
      LoadItemList(list, u"L", pane);
      PaneList& loaded = seen.panes.emplace_back();
      for (UINT i = 0; i < ItemCount(list); i++) {
        const IconItem* item = ItemAt(list, i);
        loaded.emplace_back(item->Title ? item->Title : u"", item->Path ? item->Path : u"");
      }
    }
    DeleteItemList(list);
    ResetAppState();
    return seen;
  }

  size_t KillAtEveryStep(const std::string& old_file, Groups groups, bool* rewrite_cut);

  std::filesystem::path image_;
};

const SavedState kOld = {0x7C, 3, {{u"Notes", u"Word", u"Calculator"}, {u"Solitaire"}, {u"Tasks"}}};
const SavedState kNew = {0x1FC,
                         3,
                         {{u"Word", u"Notes", u"Inbox", u"Pictures", u"Calendar"},
                          {u"Solitaire", u"Bubble", u"Chess"},
                          {u"Help"}}};

// Each value is its old or its new content (a value that exists in neither may not appear, one
// that exists in both may not be missing); every other key is as it was.
void ExpectOldOrNew(const nlohmann::json& old_dump, const nlohmann::json& new_dump,
                    const nlohmann::json& seen) {
  for (const auto& [key, values] : seen.items()) {
    const nlohmann::json& old_values = old_dump.value(key, nlohmann::json::object());
    const nlohmann::json& new_values = new_dump.value(key, nlohmann::json::object());
    for (const auto& [name, value] : values.items()) {
      SCOPED_TRACE(key + " " + name);
      EXPECT_TRUE((old_values.contains(name) && old_values[name] == value) ||
                  (new_values.contains(name) && new_values[name] == value))
          << value;
    }
  }
  for (const auto& [key, values] : old_dump.items()) {
    for (const auto& [name, value] : values.items()) {
      bool in_both = new_dump.contains(key) && new_dump[key].contains(name);
      EXPECT_TRUE(!in_both || (seen.contains(key) && seen[key].contains(name)))
          << key << " " << name << " is missing";
    }
  }
}

// The values a save's Settings group writes: every value but the panes' item lists.
nlohmann::json SettingsPart(const nlohmann::json& dump) {
  nlohmann::json part = nlohmann::json::object();
  for (const auto& [key, values] : dump.items())
    for (const auto& [name, value] : values.items())
      if (name.size() < 2 || name[0] != 'L' || (name[1] != 'T' && name[1] != 'P'))
        part[key][name] = value;
  return part;
}

// Each group of the save is all old or all new, and groups land in order: once one is old, every
// later one is too. A pane whose old and new lists are the same tells nothing.
void ExpectWholeGroups(const Seen& old_seen, const Seen& new_seen, const Seen& seen) {
  std::vector<int> parts;  // 0 old, 1 new, -1 either
  auto part = [&](const auto& old_part, const auto& new_part, const auto& seen_part) {
    bool is_old = seen_part == old_part, is_new = seen_part == new_part;
    EXPECT_TRUE(is_old || is_new) << "part " << parts.size() << " is neither old nor new";
    parts.push_back(is_old && is_new ? -1 : is_new ? 1 : 0);
  };
  part(SettingsPart(old_seen.dump), SettingsPart(new_seen.dump), SettingsPart(seen.dump));
  for (int pane = 0; pane < MaxPanes; pane++)
    part(old_seen.panes[pane], new_seen.panes[pane], seen.panes[pane]);
  bool old_seen_before = false;
  for (int p : parts) {
    EXPECT_FALSE(old_seen_before && p == 1) << "a group landed before an earlier one";
    old_seen_before = old_seen_before || p == 0;
  }
}

// Every step of a save of new onto the old file killed; a write also after its first byte, a
// quarter, half and three quarters of it, and short of its last byte. Returns the kill points
// tried and whether one of them cut a whole-file rewrite short.
size_t CrashSafeSaveTest::KillAtEveryStep(const std::string& old_file, Groups groups,
                                          bool* rewrite_cut) {
  std::string said;
  EXPECT_TRUE(storage::WriteHostFile(RegistryFile(), old_file));
  const Seen old_seen = BootAndLook(&said);
  EXPECT_EQ("", said);
  storage::FaultPoint counting;
  SaveWithFault(kNew, &counting, groups);
  const Seen new_seen = BootAndLook(&said);
  EXPECT_NE(old_seen.dump, new_seen.dump);
  EXPECT_EQ(ListOf(kNew.panes[0]), new_seen.panes[0]);

  std::vector<storage::FaultPoint> faults;
  for (size_t step = 0; step < counting.steps().size(); ++step) {
    size_t bytes = counting.steps()[step].bytes;
    std::set<size_t> landings = {0};
    if (bytes > 1) landings.insert({1, bytes / 4, bytes / 2, bytes * 3 / 4, bytes - 1});
    for (size_t landing : landings) faults.emplace_back(step, landing);
  }
  for (size_t i = 0; i < faults.size(); ++i) {
    SCOPED_TRACE("kill point " + std::to_string(i));
    EXPECT_TRUE(storage::WriteHostFile(RegistryFile(), old_file));
    SaveWithFault(kNew, &faults[i], groups);
    EXPECT_TRUE(faults[i].dead());
    *rewrite_cut = *rewrite_cut || std::filesystem::exists(image_ / "registry.reg.tmp");
    Seen seen = BootAndLook(&said);
    EXPECT_EQ("", said) << "the registry read in full";
    ExpectOldOrNew(old_seen.dump, new_seen.dump, seen.dump);
    ExpectWholeGroups(old_seen, new_seen, seen);
    std::filesystem::remove(image_ / "registry.reg.tmp");
  }
  return faults.size();
}

TEST_F(CrashSafeSaveTest, EveryValueAndEveryGroupIsOldOrNewWhereverTheWriterIsKilled) {
  Save(*BootDevice(), kOld);
  std::optional<std::string> journal = storage::ReadHostFile(RegistryFile());
  ASSERT_TRUE(journal);
  // On a whole journal every change of the save is appended; after a change an earlier crash
  // cut short, the save begins by rewriting the whole file.
  const std::string torn = *journal + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Torn]\n\"Half\"=\"ha";
  size_t kill_points = 0;
  for (Groups groups : {Groups::OneForTheSave, Groups::OneForEachPart}) {
    SCOPED_TRACE(groups == Groups::OneForTheSave ? "one group" : "a group for each part");
    bool rewrite_cut = false;
    kill_points += KillAtEveryStep(*journal, groups, &rewrite_cut);
    EXPECT_FALSE(rewrite_cut);
    kill_points += KillAtEveryStep(torn, groups, &rewrite_cut);
    EXPECT_TRUE(rewrite_cut);
  }
  EXPECT_GE(kill_points, 200u) << "the save has fewer kill points than it should";
  RecordProperty("kill_points", static_cast<int>(kill_points));
}

}  // namespace
}  // namespace program_test
