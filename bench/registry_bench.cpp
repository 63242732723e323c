// Booting a device whose image holds a large registry file: one key holding many values, and
// many keys. Both must boot in time linear in the file's size, with memory a small multiple of
// it. The file is written to the image in pieces, so that making it leaves nothing behind in the
// benchmark's memory. Each boot runs in a child process of its own, which reports its time and
// its peak resident size over the boot alone: a process's peak never comes down, so a boot in
// the benchmark's own process would show the peak of the largest boot before it.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "device/device.h"
#include "kernel/text.h"
#include "registry/key_tree.h"
#include "registry/registry.h"
#include "registry/registry_file.h"

namespace {

// One key with this many values, each a line of about 200 bytes.
void WriteManyValuesFile(std::ofstream& out, int count) {
  out << reg::kRegistryFileHeader << "\n\n[HKEY_LOCAL_MACHINE\\Big]\n";
  const std::string data(170, 'x');
  for (int n = 0; n < count; n++) out << "\"Value " << n << "\"=\"" << data << "\"\n";
}

// This many keys, ten under each parent, each with one value of about 250 bytes in all.
void WriteManyKeysFile(std::ofstream& out, int count) {
  out << reg::kRegistryFileHeader << "\n";
  const std::string data(140, 'y');
  for (int n = 0; n < count; n++) {
    out << "\n[HKEY_CURRENT_USER\\Software\\Group " << n / 10 << "\\Key " << n << "]\n";
    out << "\"Setting\"=\"" << data << "\"\n";
  }
}

// Resident memory in bytes from /proc/self/status: "VmRSS" now or "VmHWM" (the peak).
double ResidentBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) * 1024;
  return 0;
}

// Starts the peak resident size afresh from the current size.
void ResetPeakResident() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

// What a boot in a child process measured: its time, and how far it raised the peak resident
// size above the size it started with.
struct BootFigures {
  double seconds = 0;
  double peak_bytes = 0;
};

// Boots a device on the image folder in a forked child; nullopt when the child failed.
std::optional<BootFigures> BootInChild(const std::filesystem::path& folder) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return std::nullopt;
  pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    ResetPeakResident();
    const double before = ResidentBytes("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    device::Options options;
    options.image = folder;
    auto device = std::make_unique<device::Device>(options);
    device->Boot();
    benchmark::DoNotOptimize(device->registry().tree());
    BootFigures figures{
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
        ResidentBytes("VmHWM") - before};
    bool sent = write(pipe_ends[1], &figures, sizeof figures) == sizeof figures;
    _exit(sent ? 0 : 1);  // the device's teardown is no part of the boot
  }
  close(pipe_ends[1]);
  BootFigures figures;
  bool read_all = child > 0 && read(pipe_ends[0], &figures, sizeof figures) == sizeof figures;
  close(pipe_ends[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  if (!read_all || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return figures;
}

// Arg 0: 44,000 values in one key (9 MB); 1: 220,000 keys (45 MB); 2: no registry file at all,
// the baseline of a boot. Every iteration and repetition is a first boot in a fresh process.
void BM_LoadRegistry(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "velloran-bench-XXXXXX").string();
  const std::filesystem::path folder = mkdtemp(pattern.data());
  const std::filesystem::path file = folder / "registry.reg";
  {
    std::ofstream out(file, std::ios::binary);
    if (state.range(0) == 0) WriteManyValuesFile(out, 44000);
    if (state.range(0) == 1) WriteManyKeysFile(out, 220000);
  }
  const double file_bytes = state.range(0) == 2 ? 0 : std::filesystem::file_size(file);
  state.SetLabel(state.range(0) == 0   ? "44000 values in one key"
                 : state.range(0) == 1 ? "220000 keys"
                                       : "no registry file");
  double peak = 0;
  for (auto _ : state) {
    std::optional<BootFigures> figures = BootInChild(folder);
    if (!figures) {
      state.SkipWithError("the boot in a child process failed");
      break;
    }
    state.SetIterationTime(figures->seconds);
    peak = std::max(peak, figures->peak_bytes);
  }
  state.counters["file_MB"] = file_bytes / 1e6;
  state.counters["boot_peak_MB"] = peak / 1e6;
  if (file_bytes > 0) state.counters["peak_per_file"] = peak / file_bytes;
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_LoadRegistry)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// Reads one binary value of this many bytes written as the desktop's registry editor writes it:
// hex bytes, 25 to a line, each line but the last ending in a backslash. Linear in the value's
// size: 16 times the bytes should cost about 16 times as much.
void BM_ParseContinuedHexValue(benchmark::State& state) {
  const int bytes = static_cast<int>(state.range(0));
  std::string text =
      std::string(reg::kRegistryFileHeader) + "\n\n[HKEY_LOCAL_MACHINE\\Big]\n\"Blob\"=hex:";
  for (int n = 0; n < bytes; n++) {
    text += "ab";
    if (n + 1 < bytes) text += n % 25 == 24 ? ",\\\n  " : ",";
  }
  text += "\n";
  for (auto _ : state) {
    reg::KeyTree tree;
    benchmark::DoNotOptimize(reg::ParseRegistryFile(text, tree));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseContinuedHexValue)->Arg(16 << 10)->Arg(256 << 10)->Unit(benchmark::kMillisecond);

// Removes every value of a key of 44,000 values, always the first one left, as a program that
// enumerates value 0 and deletes it does.
void BM_DeleteEveryValue(benchmark::State& state) {
  const int count = 44000;
  for (auto _ : state) {
    state.PauseTiming();
    reg::ValueList values;
    for (int n = 0; n < count; n++)
      values.Set(u"Value " + kernel::Utf16(std::to_string(n)), REG_DWORD, {1, 0, 0, 0});
    state.ResumeTiming();
    while (!values.empty()) values.Remove(std::u16string(values[0].name));
  }
}
BENCHMARK(BM_DeleteEveryValue)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
