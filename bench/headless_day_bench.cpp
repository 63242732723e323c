// A day of device time run headless, as the runner runs a script of `wait` lines: Velloran
// refreshes its task list every 3 s, alone or with many program windows open that have nothing
// to do. The cost of the day must not grow with those idle windows.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "kernel/kernel.h"
#include "pocketpc/session.h"
#include "wm/wm.h"

namespace {

constexpr uint64_t kHourMs = 60ull * 60 * 1000;
constexpr int kHoursInDay = 24;
constexpr uint64_t kDayMs = kHourMs * kHoursInDay;

// A fresh image folder for one run, removed after it.
class ImageFolder {
 public:
  ImageFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velloran-day-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~ImageFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ImageFolder(const ImageFolder&) = delete;
  ImageFolder& operator=(const ImageFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A day of device time in `waits` equal waits, with Velloran and `word_windows` idle windows.
void RunDay(benchmark::State& state, int waits) {
  const int word_windows = static_cast<int>(state.range(0));
  ImageFolder folder;
  device::Options options;
  options.image = folder.path();
  pocketpc::Session session(options);
  kernel::Kernel& kernel = session.device().kernel();
  for (int i = 0; i < word_windows; i++) kernel.StartProcess(u"\\Windows\\pword.exe", u"");
  kernel.Settle();
  if (!session.velloran_pid()) {
    state.SkipWithError("Velloran could not be started");
    return;
  }
  state.counters["windows"] = static_cast<double>(session.device().wm().TopLevelWindows().size());
  uint64_t start = kernel.now();
  for (auto _ : state) {
    for (int i = 0; i < waits; i++) kernel.AdvanceTime(kDayMs / waits);
  }
  state.counters["device_hours"] = static_cast<double>(kernel.now() - start) / kHourMs;
}

// One `wait` of an hour at a time, as a script of a day would be written.
void BM_HeadlessDay(benchmark::State& state) {
  RunDay(state, kHoursInDay);
}
// The whole day in one `wait`: every timer still fires, at the same cost as hourly waits.
void BM_HeadlessDayOneWait(benchmark::State& state) {
  RunDay(state, 1);
}

// Velloran runs on a thread of its own: the CPU column counts every thread of the process.
BENCHMARK(BM_HeadlessDay)
    ->Arg(0)
    ->Arg(40)
    ->Iterations(1)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_HeadlessDayOneWait)
    ->Arg(0)
    ->Arg(40)
    ->Iterations(1)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kSecond);

}  // namespace
