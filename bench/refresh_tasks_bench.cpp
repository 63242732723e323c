// One refresh of the task list with many program windows: most of them already listed, a few
// gone and a few new in each round, as between two timer ticks.
#include <benchmark/benchmark.h>

#include "bench_device.h"
#include "tasks/task_refresh.h"

namespace {

constexpr int kChurn = 2;  // windows that go and windows that come, each round

void BM_RefreshTasks(benchmark::State& state) {
  const int listed = static_cast<int>(state.range(0));
  BenchDevice bench;
  // The tray icons' owner; its title keeps it out of the list.
  DWORD owner_pid = bench.StartProgram(u"\\Windows\\owner.exe", {{u"Velloran", u"Owner", true}});
  // A ring of windows: `listed` consecutive ones are visible; each round hides the oldest few
  // and shows as many hidden ones.
  std::vector<kernel::WindowSpec> ring_windows;
  for (int i = 0; i < listed + kChurn; i++)
    ring_windows.push_back(
        {u"Window " + kernel::Utf16(std::to_string(i)), u"BenchWindow", i < listed});
  DWORD pid = bench.StartProgram(u"\\Windows\\many.exe", ring_windows);
  wm::WindowManager& wm = bench.device().wm();
  std::vector<HWND> ring = wm.WindowsOf(pid);
  std::vector<HWND> owners = wm.WindowsOf(owner_pid);
  if (!pid || !owner_pid || ring.size() != ring_windows.size() || owners.empty()) {
    state.SkipWithError("the programs could not be started");
    return;
  }
  HWND owner = owners.front();
  RefreshTasks(owner);

  size_t oldest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kChurn; i++) {
      wm.Show(ring[(oldest + i) % ring.size()], SW_HIDE);
      wm.Show(ring[(oldest + listed + i) % ring.size()], SW_SHOW);
    }
    oldest = (oldest + kChurn) % ring.size();
    state.ResumeTiming();
    RefreshTasks(owner);
  }
  state.counters["tasks"] = static_cast<double>(ItemCount(&AppState.TaskList));
}
BENCHMARK(BM_RefreshTasks)->Arg(10)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
