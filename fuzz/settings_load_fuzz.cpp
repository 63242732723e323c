// Fuzzes Velloran's configuration loading: arbitrary values under the program's key ("Settings"
// of any length and type, item titles and paths of any text, gaps, the older naming scheme)
// load, save and load again on a fresh device without a fault, leave the record in the ranges
// the program relies on, and every list saved reads back as it was held.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>  // mkdtemp

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/startup.h"
#include "config/item_storage.h"
#include "config/load_settings.h"
#include "device/device.h"
#include "kernel/kernel.h"
#include "kernel/program.h"
#include "kernel/text.h"
#include "launcher/icon_item.h"
#include "pocketpc/programs.h"
#include "registry/registry.h"
#include "storage/filesystem.h"
#include "storage/shortcut.h"

namespace {

constexpr int kMaxValues = 32;
constexpr size_t kMaxValueBytes = 800;

// The image folder every input's device boots on: written once, and its registry file put back
// to the image's own before each input, so that every device starts as a fresh one.
struct Image {
  std::filesystem::path folder;
  std::string pristine_registry;
};

void RemoveImage();

// A Start menu of three shortcuts, one per folder that start-up scans, to a program whose icon
// has no glyph: the scans and the repair still run over items whose icons resolve, and every
// input costs a few cheap icon resolutions rather than dozens of drawn ones.
void TrimStartMenu(device::Device& device) {
  kernel::ProgramDescription plain;
  plain.windows.push_back({u"Plain", u"Plain", true});
  plain.icon = kernel::IconSpec{0x808080, u""};
  if (!device.files().WriteFile(u"\\Windows\\plain.exe", kernel::FormatProgramDescription(plain)))
    abort();
  std::filesystem::path menu = device.files().root() / "Windows" / "Start Menu";
  std::error_code ignored;
  std::filesystem::remove_all(menu, ignored);
  std::filesystem::create_directories(menu / "Programs" / "Games", ignored);
  for (const char16_t* path :
       {u"\\Windows\\Start Menu\\Calendar.lnk", u"\\Windows\\Start Menu\\Programs\\Notes.lnk",
        u"\\Windows\\Start Menu\\Programs\\Games\\Solitaire.lnk"}) {
    if (!device.files().WriteFile(path, storage::FormatShortcut(u"\"\\Windows\\plain.exe\"")))
      abort();
  }
}

Image& TheImage() {
  static Image image = [] {
    Image made;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velloran-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    made.folder = pattern;
    device::Options options;
    options.image = made.folder;
    {
      device::Device device(options);
      pocketpc::InstallPrograms(device);
      device.Boot();
      TrimStartMenu(device);
    }
    std::FILE* file = std::fopen((made.folder / "registry.reg").c_str(), "rb");
    if (!file) abort();
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), file)) > 0;)
      made.pristine_registry.append(buffer, n);
    std::fclose(file);
    return made;
  }();
  // Registered once the image exists, so that the folder goes before the record of it.
  static const bool removed_at_exit = std::atexit(RemoveImage) == 0;
  (void)removed_at_exit;
  return image;
}

void RemoveImage() {
  std::error_code ignored;
  std::filesystem::remove_all(TheImage().folder, ignored);
}

void RestoreRegistry(const Image& image) {
  std::FILE* file = std::fopen((image.folder / "registry.reg").c_str(), "wb");
  if (!file) abort();
  std::fwrite(image.pristine_registry.data(), 1, image.pristine_registry.size(), file);
  std::fclose(file);
}

// A value name the program reads or removes: "Settings", a current-scheme title or path
// ("%sT%d%02d" with prefix L or H, any pane digit, positions that reach past 99), or an
// older-scheme one ("%sT%02d").
std::u16string PickName(FuzzedDataProvider& in) {
  static const char* const kPrefixes[] = {"LT", "LP", "HT", "HP"};
  int kind = in.ConsumeIntegralInRange(0, 6);
  if (kind == 0) return u"Settings";
  int position = in.ConsumeIntegralInRange(1, 104);
  char name[16];
  if (kind <= 4) {
    int pane = in.ConsumeIntegralInRange(0, 7);
    std::snprintf(name, sizeof(name), "%s%d%02d", kPrefixes[kind - 1], pane, position);
  } else {
    std::snprintf(name, sizeof(name), "%s%02d", kind == 5 ? "LT" : "HT", position);
  }
  return kernel::Utf16(name);
}

// A record-shaped value: the Settings fields from the input, cut or padded to a length near
// the ones that matter (none, within the first fields, the record's size and just past it).
std::vector<uint8_t> RecordValue(FuzzedDataProvider& in) {
  static const size_t kLengths[] = {0, 4, 12, 14, 16, 28, 339, 340, 341, 344};
  std::vector<uint8_t> bytes(340, 0);
  auto put32 = [&](size_t at, uint32_t value) {
    for (int i = 0; i < 4; i++) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  put32(0, in.ConsumeIntegral<uint32_t>());  // Flags
  put32(4, in.ConsumeIntegralInRange<uint32_t>(0, 5) == 0 ? 0 : in.ConsumeIntegral<uint32_t>());
  put32(8, in.ConsumeIntegralInRange<uint32_t>(0, 9));   // CurrentPane
  put32(12, in.ConsumeIntegralInRange<uint32_t>(0, 9));  // PaneCount
  for (size_t i = 0; i < 6; i++) {
    uint16_t lines = static_cast<uint16_t>(in.ConsumeIntegral<int16_t>());
    bytes[16 + 2 * i] = static_cast<uint8_t>(lines);
    bytes[17 + 2 * i] = static_cast<uint8_t>(lines >> 8);
  }
  std::vector<uint8_t> titles = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange(0, 312));
  std::copy(titles.begin(), titles.end(), bytes.begin() + 28);
  bytes.resize(kLengths[in.ConsumeIntegralInRange<size_t>(0, std::size(kLengths) - 1)]);
  return bytes;
}

// A text of any length made of one repeated unit, with or without its terminator.
std::vector<uint8_t> TextValue(FuzzedDataProvider& in) {
  size_t units = in.ConsumeIntegralInRange<size_t>(0, 400);
  char16_t unit = in.ConsumeIntegral<char16_t>();
  bool terminated = in.ConsumeBool();
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < units; i++) {
    bytes.push_back(static_cast<uint8_t>(unit));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  if (terminated) bytes.insert(bytes.end(), {0, 0});
  return bytes;
}

// Values made from the input: literal bytes, or, so that even short inputs reach the cases
// that matter, a record-shaped value or a long text derived from a few bytes.
void PlantValues(device::Device& device, FuzzedDataProvider& in) {
  reg::Registry& registry = device.registry();
  reg::Key* key = nullptr;
  DWORD disposition = 0;
  if (registry.CreateKey(*registry.tree().Root(HKEY_LOCAL_MACHINE),
                         {u"SOFTWARE", u"Apps", u"Brimwell Velloran"}, &key,
                         &disposition) != ERROR_SUCCESS)
    abort();
  for (int i = 0; i < kMaxValues && in.remaining_bytes() > 0; i++) {
    std::u16string name = PickName(in);
    // Any type the registry stores, those the program writes and those it never does.
    DWORD type = in.ConsumeIntegralInRange<DWORD>(REG_NONE, 11);
    std::vector<uint8_t> data;
    switch (in.ConsumeIntegralInRange(0, 2)) {
      case 0:
        data = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, kMaxValueBytes));
        break;
      case 1: data = RecordValue(in); break;
      default: data = TextValue(in); break;
    }
    registry.SetValue(*key, name, type, std::move(data));
  }
}

// The list saved under prefix and index reads back with the same titles and paths.
void CheckReadsBack(ItemList* list, LPCWSTR prefix, int index) {
  SaveItemList(list, prefix, index);
  ItemList* read = NewItemList();
  LoadItemList(read, prefix, index);
  if (ItemCount(read) != ItemCount(list)) abort();
  for (UINT i = 0; i < ItemCount(list); i++) {
    const IconItem* held = ItemAt(list, i);
    const IconItem* back = ItemAt(read, i);
    auto same = [](const WCHAR* a, const WCHAR* b) {
      return (a == NULL) == (b == NULL) && (a == NULL || wcscmp(a, b) == 0);
    };
    // A record stored without a title is written with an empty one.
    if (!same(held->Title ? held->Title : TEXT(""), back->Title)) abort();
    if (!same(held->Path, back->Path)) abort();
  }
  DeleteItemList(read);
}

void CheckRecord(const Settings& settings) {
  if (settings.PaneCount < 1 || settings.PaneCount > MaxPanes) abort();
  if (settings.CurrentPane >= settings.PaneCount) abort();
  for (DWORD i = 0; i < MaxPanes; i++) {
    if (settings.PaneLines[i] < 0) abort();
    if (i < settings.PaneCount && settings.PaneLines[i] > PaneLinesLimit()) abort();
    if (settings.PaneTitles[i][PaneTitleUnits - 1] != 0) abort();
  }
  if (RefreshTimerPeriod() == 0) abort();
}

// Start-up's loading and shutdown's saving, as Velloran runs them, on the calling thread.
void LoadAndSave(device::Device& device) {
  pocketpc::PrepareProgramState(device.kernel());
  AppState.StartMenuPath = DefaultStartMenuPath;
  if (!CreatePaneLists()) abort();

  LoadSettings();
  CheckRecord(AppState.Settings);
  SaveSettings();
  for (int i = 0; i < MaxPanes; i++) {
    if (static_cast<DWORD>(i) >= AppState.Settings.PaneCount) ClearItemList(AppState.PaneLists[i]);
    CheckReadsBack(AppState.PaneLists[i], TEXT("L"), i);
  }
  CheckReadsBack(&AppState.HiddenList, TEXT("H"), 0);

  for (int i = 0; i < MaxPanes; i++) DeleteItemList(AppState.PaneLists[i]);
  ClearItemList(&AppState.HiddenList);
  FreeItemListStorage(&AppState.HiddenList);
  ReleaseSharedIcons();
  ResetAppState();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Image& image = TheImage();
  RestoreRegistry(image);
  device::Options options;
  options.image = image.folder;
  device::Device device(options);
  device.Boot();
  FuzzedDataProvider in(data, size);
  PlantValues(device, in);
  LoadAndSave(device);
  return 0;
}
