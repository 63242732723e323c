// Fuzzes Velloran's configuration loading: whatever values its registry key holds ("Settings" of
// any length and type, item titles and paths of any text, gaps, the older naming scheme), start-up
// loads them, saves them and loads them again without a fault, leaves the record in the ranges
// the program relies on, and every list saved reads back as it was held.
//
// An input is registry-file text; its values are planted under the program's key of a device
// booted once for the whole run (fuzz/program_device.h).
#include <cstdint>
#include <cstdlib>

#include "app/app_state.h"
#include "app/startup.h"
#include "config/item_storage.h"
#include "config/load_settings.h"
#include "launcher/icon_item.h"
#include "program_device.h"

namespace {

// The list saved under prefix and index reads back with the same titles and paths.
void CheckReadsBack(ItemList* list, LPCWSTR prefix, int index) {
  SaveItemList(list, prefix, index);
  ItemList* read = NewItemList();
  LoadItemList(read, prefix, index);
  if (ItemCount(read) != ItemCount(list)) abort();
  for (UINT i = 0; i < ItemCount(list); i++) {
    const IconItem* held = ItemAt(list, i);
    const IconItem* back = ItemAt(read, i);
    // A record stored without a title is written with an empty one.
    if (!fuzz::SameText(held->Title ? held->Title : TEXT(""), back->Title)) abort();
    if (!fuzz::SameText(held->Path, back->Path)) abort();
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
void LoadAndSave() {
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ProgramDevice& device = fuzz::ProgramDevice::ForInput(data, size);
  LoadAndSave();
  device.EndInput();
  return 0;
}
