// Loading and saving a launcher pane of 100 items against the device's registry, which writes
// every change through to the image's registry file.
#include <benchmark/benchmark.h>

#include "bench_device.h"
#include "config/item_storage.h"
#include "launcher/icon_item.h"

namespace {

constexpr int kItems = 100;

// A pane of kItems shortcuts to a program with an icon of its own.
ItemList* HundredItems() {
  ItemList* list = NewItemList();
  for (int n = 1; n <= kItems; n++) {
    std::u16string title = u"Item " + kernel::Utf16(std::to_string(n));
    AppendItem(list, NewIconItem(nullptr, title.c_str(), u"\\Windows\\Start Menu\\Calendar.lnk"));
  }
  return list;
}

void BM_SaveItemList(benchmark::State& state) {
  BenchDevice bench;
  ItemList* list = HundredItems();
  for (auto _ : state) SaveItemList(list, TEXT("L"), 0);
  DeleteItemList(list);
}
BENCHMARK(BM_SaveItemList)->Unit(benchmark::kMillisecond);

// Every item read resolves its icon, as a start does.
void BM_LoadItemList(benchmark::State& state) {
  BenchDevice bench;
  ItemList* list = HundredItems();
  SaveItemList(list, TEXT("L"), 0);
  for (auto _ : state) {
    LoadItemList(list, TEXT("L"), 0);
    benchmark::DoNotOptimize(ItemCount(list));
  }
  if (ItemCount(list) != kItems) state.SkipWithError("the list did not read back whole");
  DeleteItemList(list);
}
BENCHMARK(BM_LoadItemList)->Unit(benchmark::kMillisecond);

}  // namespace
