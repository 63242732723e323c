// Fuzzes the reader of stored launcher items: whatever titles and paths the program's key holds
// (any type, any length, gaps, paths naming shortcuts to shortcuts, to themselves, to nothing, or
// no file at all), every pane list and the hidden list load without a fault, each item's icon
// resolves to something drawable, what is loaded saves and reads back the same, and the save
// leaves exactly the list behind. The older naming scheme is removed without touching the rest.
//
// An input is registry-file text; its values are planted under the program's key of a device
// booted once for the whole run (fuzz/program_device.h).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app_state.h"
#include "config/item_storage.h"
#include "kernel/text.h"
#include "launcher/icon_item.h"
#include "program_device.h"

namespace {

bool Stored(fuzz::ProgramDevice& device, const char* name) {
  return device.AppKey().FindValue(kernel::Utf16(name)) != nullptr;
}

void CheckItem(const IconItem* item) {
  // The loader takes an item only when its title was read, and a path only when it fits.
  if (item == NULL || item->Title == NULL) abort();
  if (item->Path != NULL && wcslen(item->Path) >= MAX_PATH) abort();
  // Every item draws some icon: its own, one of the shared fallbacks or the default.
  if (item->Icon == NULL) abort();
}

// Loads one list, checks it, saves it and reads it back.
void CheckList(fuzz::ProgramDevice& device, LPCWSTR prefix, const char* ascii_prefix, int index) {
  ItemList* list = NewItemList();
  LoadItemList(list, prefix, index);
  if (HasStoredItems(prefix, index) != (ItemCount(list) > 0)) abort();
  for (UINT i = 0; i < ItemCount(list); i++) CheckItem(ItemAt(list, i));

  SaveItemList(list, prefix, index);
  ItemList* read = NewItemList();
  LoadItemList(read, prefix, index);
  if (ItemCount(read) != ItemCount(list)) abort();
  for (UINT i = 0; i < ItemCount(list); i++) {
    if (!fuzz::SameText(ItemAt(list, i)->Title, ItemAt(read, i)->Title)) abort();
    if (!fuzz::SameText(ItemAt(list, i)->Path, ItemAt(read, i)->Path)) abort();
  }
  // The save removed whatever was stored behind the list's end.
  char name[16];
  std::snprintf(name, sizeof(name), "%sT%d%02u", ascii_prefix, index, ItemCount(list) + 1);
  if (Stored(device, name)) abort();
  DeleteItemList(read);
  DeleteItemList(list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ProgramDevice& device = fuzz::ProgramDevice::ForInput(data, size);
  for (int index = 0; index < MaxPanes; index++) CheckList(device, TEXT("L"), "L", index);
  CheckList(device, TEXT("H"), "H", 0);
  DeleteLegacyItemValues(TEXT("L"));
  DeleteLegacyItemValues(TEXT("H"));
  if (Stored(device, "LT01") || Stored(device, "HT01")) abort();
  ReleaseSharedIcons();
  device.EndInput();
  return 0;
}
