// Velloran's start with a Start menu whose Programs folder holds many shortcuts: from the start
// of its process until it waits for input with its main window and launcher painted. The first
// start finds nothing stored (it scans the Start menu and resolves every icon on a device whose
// shell has read none of those files yet); the second finds the items the first one stored.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "bench_device.h"
#include "image/default_image.h"
#include "registry/key_tree.h"
#include "registry/registry.h"
#include "storage/shortcut.h"

namespace {

// Programs of the device image that the shortcuts point at, in turn.
constexpr std::array<const char16_t*, 6> kTargets = {
    u"\\Windows\\calc.exe",  u"\\Windows\\pword.exe",    u"\\Windows\\notes.exe",
    u"\\Windows\\tmail.exe", u"\\Windows\\solitare.exe", u"\\Windows\\fexplore.exe"};

// A device with Velloran installed and count shortcuts in the Start menu's Programs folder, all
// written into the image before it boots (one by one through the device, each write would make
// the folder be listed again).
std::unique_ptr<BenchDevice> NewStartMenuDevice(int count) {
  return std::make_unique<BenchDevice>([count](device::Device& device) {
    image::ImageAddition shortcuts;
    for (int n = 0; n < count; n++) {
      std::u16string path =
          u"\\Windows\\Start Menu\\Programs\\Program " + kernel::Utf16(std::to_string(n)) + u".lnk";
      const char16_t* target = kTargets[static_cast<size_t>(n) % kTargets.size()];
      shortcuts.files.push_back({path, storage::FormatShortcut(target)});
    }
    device.AddToImage(shortcuts);
  });
}

// Starts Velloran and lets it run until it waits; 0 when it did not start or did not stay.
DWORD StartVelloran(BenchDevice& bench) {
  DWORD pid = bench.kernel().StartProcess(pocketpc::kVelloranPath, u"");
  if (pid != 0) bench.kernel().Settle();
  kernel::Process* process = bench.kernel().FindProcess(pid);
  if (process == nullptr || process->state == kernel::ProcessState::Exited) return 0;
  return pid;
}

// How many item titles of the panes Velloran's key holds (values "LT...").
int StoredPaneTitles(BenchDevice& bench) {
  reg::KeyTree& tree = bench.device().registry().tree();
  const reg::Key* key =
      tree.Find(*tree.Root(HKEY_LOCAL_MACHINE), {u"SOFTWARE", u"Apps", u"Brimwell Velloran"});
  if (key == nullptr) return 0;
  int titles = 0;
  for (const reg::Value& value : key->values)
    if (value.name.rfind(u"LT", 0) == 0) titles++;
  return titles;
}

// Ends Velloran through its own Exit, which stores its panes.
void ExitVelloran(BenchDevice& bench, DWORD pid) {
  HWND main = FindWindowW(u"Brimwell Velloran", u"Velloran");
  if (main != nullptr) PostMessageW(main, WM_CLOSE, 0, 1);
  bench.kernel().Settle();
  bench.kernel().TerminateProcess(pid, 0);
  bench.kernel().Settle();
}

void BM_StartUpFirst(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<BenchDevice> bench = NewStartMenuDevice(count);
    state.ResumeTiming();
    DWORD pid = StartVelloran(*bench);
    state.PauseTiming();
    if (pid == 0) {
      state.SkipWithError("Velloran did not start");
      return;
    }
    if (StoredPaneTitles(*bench) < count) {
      state.SkipWithError("the first start did not store every shortcut of the Start menu");
      return;
    }
    bench->kernel().TerminateProcess(pid, 0);
    bench->kernel().Settle();
    bench.reset();
    state.ResumeTiming();
  }
}
// Velloran runs on a thread of its own: the time that counts is the wall time.
BENCHMARK(BM_StartUpFirst)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartUpSecond(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::unique_ptr<BenchDevice> device = NewStartMenuDevice(count);
  BenchDevice& bench = *device;
  DWORD first = StartVelloran(bench);
  if (first == 0) {
    state.SkipWithError("the first start failed");
    return;
  }
  ExitVelloran(bench, first);
  for (auto _ : state) {
    DWORD pid = StartVelloran(bench);
    state.PauseTiming();
    if (pid == 0) {
      state.SkipWithError("Velloran did not start again");
      return;
    }
    // Ended without its Exit, so that what is stored stays as the first start left it.
    bench.kernel().TerminateProcess(pid, 0);
    bench.kernel().Settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpSecond)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
