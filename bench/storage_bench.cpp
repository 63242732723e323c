// The storage layer alone: a device path resolved to its host file, and a search over a
// folder of many files.
#include <benchmark/benchmark.h>

#include "bench_device.h"

namespace {

void BM_ResolvePath(benchmark::State& state) {
  BenchDevice bench;
  storage::FileSystem& files = bench.device().files();
  // Four folders deep, spelt in another case than the files.
  const std::u16string path = u"\\WINDOWS\\start menu\\PROGRAMS\\games\\SOLITAIRE.LNK";
  if (files.Resolve(path).status != storage::Lookup::Status::Found) {
    state.SkipWithError("the shortcut is missing");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(files.Resolve(path));
}
BENCHMARK(BM_ResolvePath)->Unit(benchmark::kMicrosecond);

void BM_FindFiles(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BenchDevice bench;
  if (!CreateDirectoryW(u"\\Many", nullptr)) {
    state.SkipWithError("the folder could not be made");
    return;
  }
  for (int n = 0; n < count; n++) {
    std::u16string path = u"\\Many\\File " + kernel::Utf16(std::to_string(n)) + u".txt";
    if (!bench.device().files().WriteFile(path, "x")) {
      state.SkipWithError("a file could not be made");
      return;
    }
  }
  int found = 0;
  for (auto _ : state) {
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(u"\\many\\*.TXT", &data);
    found = 0;
    if (search != INVALID_HANDLE_VALUE) {
      do found++;
      while (FindNextFileW(search, &data));
      FindClose(search);
    }
  }
  if (found != count) state.SkipWithError("the folder did not list whole");
}
BENCHMARK(BM_FindFiles)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
