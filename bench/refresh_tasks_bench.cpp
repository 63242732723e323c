// The task list's refresh between two timer ticks: with every window already listed (the steady
// state of a resident task manager), with a few windows gone and a few new each round, and with
// one new window of a program whose icon is large and not yet drawn.
#include <benchmark/benchmark.h>

#include "bench_device.h"
#include "tasks/task_refresh.h"

namespace {

constexpr int kChurn = 2;  // windows that go and windows that come, each round

// The tray icons' owner: its title keeps it out of the list. Null when it could not be started.
HWND StartOwner(BenchDevice& bench) {
  DWORD pid = bench.StartProgram(u"\\Windows\\owner.exe", {{u"Velloran", u"Owner", true}});
  std::vector<HWND> owners = bench.device().wm().WindowsOf(pid);
  return owners.empty() ? nullptr : owners.front();
}

std::vector<kernel::WindowSpec> NumberedWindows(int count, int visible) {
  std::vector<kernel::WindowSpec> windows;
  for (int i = 0; i < count; i++)
    windows.push_back({u"Window " + kernel::Utf16(std::to_string(i)), u"BenchWindow", i < visible});
  return windows;
}

void BM_RefreshTasksSteady(benchmark::State& state) {
  const int listed = static_cast<int>(state.range(0));
  BenchDevice bench;
  HWND owner = StartOwner(bench);
  DWORD pid = bench.StartProgram(u"\\Windows\\many.exe", NumberedWindows(listed, listed));
  if (!owner || !pid) {
    state.SkipWithError("the programs could not be started");
    return;
  }
  RefreshTasks(owner);
  if (ItemCount(&AppState.TaskList) != static_cast<UINT>(listed)) {
    state.SkipWithError("the task list does not hold every window");
    return;
  }
  for (auto _ : state) RefreshTasks(owner);
  state.counters["tasks"] = static_cast<double>(ItemCount(&AppState.TaskList));
}
BENCHMARK(BM_RefreshTasksSteady)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_RefreshTasks(benchmark::State& state) {
  const int listed = static_cast<int>(state.range(0));
  BenchDevice bench;
  HWND owner = StartOwner(bench);
  // A ring of windows: `listed` consecutive ones are visible; each round hides the oldest few
  // and shows as many hidden ones.
  DWORD pid = bench.StartProgram(u"\\Windows\\many.exe", NumberedWindows(listed + kChurn, listed));
  wm::WindowManager& wm = bench.device().wm();
  std::vector<HWND> ring = wm.WindowsOf(pid);
  if (!pid || !owner || ring.size() != static_cast<size_t>(listed + kChurn)) {
    state.SkipWithError("the programs could not be started");
    return;
  }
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

// Each round the program file is written anew (so nothing drawn from it is kept) and its
// program started: the timed refresh finds its window and resolves its icon from the file.
void BM_RefreshTasksNewWindow(benchmark::State& state) {
  BenchDevice bench;
  HWND owner = StartOwner(bench);
  DWORD others = bench.StartProgram(u"\\Windows\\many.exe", NumberedWindows(40, 40));
  const std::u16string path = u"\\Windows\\bigicon.exe";
  if (!owner || !others || !bench.InstallLargeIconProgram(path)) {
    state.SkipWithError("the programs could not be installed");
    return;
  }
  RefreshTasks(owner);
  const UINT before = ItemCount(&AppState.TaskList);
  for (auto _ : state) {
    state.PauseTiming();
    DWORD pid = bench.StartLargeIconProgram(path);
    state.ResumeTiming();
    RefreshTasks(owner);
    state.PauseTiming();
    if (!pid || ItemCount(&AppState.TaskList) != before + 1 ||
        HasDefaultIcon(ItemAt(&AppState.TaskList, before))) {
      state.SkipWithError("the new window was not listed with its own icon");
      break;
    }
    bench.kernel().TerminateProcess(pid, 0);
    bench.kernel().Settle();
    RefreshTasks(owner);
    state.ResumeTiming();
  }
}
// A fixed count of rounds: each also starts and ends a program, untimed.
BENCHMARK(BM_RefreshTasksNewWindow)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
