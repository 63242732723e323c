// One paint of the task list with 10 and with 200 tasks: only the rows that fit in the window
// are drawn, so the longer list must cost about what the shorter one does.
#include <benchmark/benchmark.h>

#include "app/startup.h"
#include "bench_device.h"
#include "gdi/gdi.h"
#include "tasks/task_paint.h"

namespace {

void BM_PaintTaskList(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BenchDevice bench;
  // The list paints into a program window placed as the main window it stands for.
  DWORD pid = bench.StartProgram(u"\\Windows\\list.exe", {{u"Velloran", u"List", true}});
  std::vector<HWND> windows = bench.device().wm().WindowsOf(pid);
  if (!pid || windows.empty()) {
    state.SkipWithError("the program could not be started");
    return;
  }
  // The main window's place under the default launcher: room for 9 rows, fewer than either
  // list holds, so that both paints draw the same rows.
  bench.device().wm().Move(windows.front(), RECT{0, 26, 240, 197}, false);
  AppState.MainWindow = windows.front();
  CreateBrushes();
  CreateFonts();
  LoadAppIcons();
  for (int i = 0; i < count; i++) {
    std::u16string title = u"Task " + kernel::Utf16(std::to_string(i));
    IconItem* task = NewIconItem(windows.front(), title.c_str(), u"\\Windows\\list.exe");
    if (task == nullptr || !AppendItem(&AppState.TaskList, task)) {
      state.SkipWithError("the task list could not be filled");
      return;
    }
    task->Hidden = static_cast<BYTE>(i % 5 == 0);
  }
  for (auto _ : state) {
    bench.device().gdi().ClearDrawOps();
    PaintTaskList();
  }
  state.counters["rows"] = static_cast<double>(AppState.PageRows + 1);
  ReleaseDrawingResources();
}
BENCHMARK(BM_PaintTaskList)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
