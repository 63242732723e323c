// Reading large registry files: one key holding many values, and many keys. Both must read in
// time linear in the file's size.
#include <benchmark/benchmark.h>

#include <string>

#include "registry/key_tree.h"
#include "registry/registry_file.h"

namespace {

// One key with this many values, each a line of about 200 bytes.
std::string ManyValuesFile(int count) {
  std::string text = std::string(reg::kRegistryFileHeader) + "\n\n[HKEY_LOCAL_MACHINE\\Big]\n";
  const std::string data(170, 'x');
  for (int n = 0; n < count; n++) text += "\"Value " + std::to_string(n) + "\"=\"" + data + "\"\n";
  return text;
}

// This many keys, ten under each parent, each with one value of about 250 bytes in all.
std::string ManyKeysFile(int count) {
  std::string text = std::string(reg::kRegistryFileHeader) + "\n";
  const std::string data(140, 'y');
  for (int n = 0; n < count; n++) {
    text += "\n[HKEY_CURRENT_USER\\Software\\Group " + std::to_string(n / 10) + "\\Key " +
            std::to_string(n) + "]\n";
    text += "\"Setting\"=\"" + data + "\"\n";
  }
  return text;
}

void LoadRegistry(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    reg::KeyTree tree;
    reg::ParseResult result = reg::ParseRegistryFile(text, tree);
    if (result.lines_skipped != 0) state.SkipWithError("the file did not read in full");
    benchmark::DoNotOptimize(tree);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_LoadRegistry(benchmark::State& state) {
  const bool many_keys = state.range(0) != 0;
  const std::string text = many_keys ? ManyKeysFile(220000) : ManyValuesFile(44000);
  state.SetLabel(many_keys ? "220000 keys" : "44000 values in one key");
  LoadRegistry(state, text);
}
BENCHMARK(BM_LoadRegistry)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
