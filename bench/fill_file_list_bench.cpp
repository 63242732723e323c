// Listing a folder of many shortcuts in the Add Icon dialog: every file costs a search entry,
// the shell's small icon of its target, an image and an insertion, then one sort.
#include <benchmark/benchmark.h>
#include <commctrl.h>

#include "app/dialog_templates.h"
#include "bench_device.h"
#include "launcher/add_icon_dialog.h"
#include "launcher/browse_path.h"
#include "launcher/file_list.h"
#include "storage/shortcut.h"

namespace {

constexpr WCHAR kFolder[] = u"\\Shortcuts";

// count shortcuts to a program with an icon of its own, named so that the sort has work to do.
bool WriteShortcuts(BenchDevice& bench, int count) {
  if (!CreateDirectoryW(kFolder, nullptr)) return false;
  for (int n = 0; n < count; n++) {
    std::u16string name = kernel::Utf16(std::to_string((n * 7919) % count)) + u" Program.lnk";
    std::u16string path = std::u16string(kFolder) + u"\\" + name;
    if (!bench.device().files().WriteFile(path, storage::FormatShortcut(u"\\Windows\\calc.exe")))
      return false;
  }
  return true;
}

void BM_FillFileList(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BenchDevice bench;
  LoadAppIcons();
  CreateFonts();
  CreateBrushes();
  HWND dialog = CreateDialogFromTemplate(IDD_ADD_ICON, nullptr, AddIconProc);
  if (dialog == nullptr || !WriteShortcuts(bench, count)) {
    state.SkipWithError("the dialog or the folder could not be made");
    return;
  }
  CopyInto(AppState.BrowseFolder, kFolder);
  HWND list = GetDlgItem(dialog, IDC_FILE_LIST);
  for (auto _ : state) FillFileList(dialog);
  if (SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) != count)
    state.SkipWithError("the folder did not list whole");
  DestroyWindow(dialog);
}
BENCHMARK(BM_FillFileList)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
