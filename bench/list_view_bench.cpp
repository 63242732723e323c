// The list view as a folder listing fills it: 1,000 items inserted at the end, then sorted by
// the program's comparison; and one paint of a list of 10 and of 1,000 items, which must cost
// about the same, only the rows that show being drawn.
#include <benchmark/benchmark.h>

#include <commctrl.h>

#include <string>

#include "bench_device.h"
#include "gdi/gdi.h"
#include "gdi/objects_api.h"

namespace {

int CALLBACK CompareKeys(LPARAM a, LPARAM b, LPARAM) {
  return a < b ? -1 : a > b ? 1 : 0;
}

// A list view with an image list of one icon, as a dialog's folder listing has; nullptr (and
// the benchmark skipped) when it cannot be made.
HWND MakeList(benchmark::State& state) {
  INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&init);
  HWND list = CreateWindowExW(0, WC_LISTVIEWW, u"", WS_POPUP | WS_VISIBLE | LVS_REPORT, 0, 79, 240,
                              241, nullptr, nullptr, nullptr, nullptr);
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLORDDB | ILC_MASK, 1, 0);
  std::vector<uint32_t> argb(256, 0xFF3080C0u);
  HICON icon = gdi::CreateIconFromPixels(16, 16, argb.data());
  ImageList_ReplaceIcon(images, -1, icon);
  DestroyIcon(icon);
  SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
  LVCOLUMNW column{LVCF_FMT | LVCF_WIDTH | LVCF_SUBITEM, LVCFMT_LEFT, 227, nullptr, 0, 0, 0, 0};
  SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  if (!list) state.SkipWithError("the list view could not be made");
  return list;
}

// Names in no order, so that the sort has work: "Shortcut 0731", "Shortcut 0208", ...
void Fill(HWND list, int count) {
  for (int i = 0; i < count; ++i) {
    int n = (i * 7919) % count;
    std::u16string name = u"Shortcut 0000.lnk";
    for (int d = 12, v = n; d >= 9; --d, v /= 10) name[static_cast<size_t>(d)] = u'0' + v % 10;
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = i;
    item.pszText = name.data();
    item.lParam = (static_cast<LPARAM>(name[0]) << 16 | name[9] << 8 | name[10]) << 8 | name[11];
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
}

void BM_ListViewInsertSort(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BenchDevice bench;
  HWND list = MakeList(state);
  if (!list) return;
  for (auto _ : state) {
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    Fill(list, count);
    SendMessageW(list, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&CompareKeys));
  }
  state.counters["items"] = static_cast<double>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  DestroyWindow(list);
}
BENCHMARK(BM_ListViewInsertSort)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ListViewPaint(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BenchDevice bench;
  HWND list = MakeList(state);
  if (!list) return;
  Fill(list, count);
  for (auto _ : state) {
    bench.device().gdi().ClearDrawOps();
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
  }
  DestroyWindow(list);
}
BENCHMARK(BM_ListViewPaint)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
