// For the fuzz targets that call Velloran's own functions: one simulated device per fuzzing
// process, booted once with Velloran installed, whose image lies in a host folder removed at exit.
// Booting costs tens of milliseconds, so the inputs share the device; before each one,
// ResetForInput puts back all that an input can change: Velloran's registry key (removed) and the
// calling thread's AppState (as at the start of a Velloran process). After each one, EndInput
// removes the key again, so that an input frees what it made: libFuzzer takes an input that ends
// with more allocations than frees for a possible leak and runs it again under the leak checker,
// which costs several times the input itself.
//
// An input names the values it plants in the registry file's own text, so that a seed is what a
// device stores and a person may edit: every value of every key in that text goes under
// Velloran's key, whatever key the text names.
#pragma once
#include <stdlib.h>  // mkdtemp

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_state.h"
#include "app/startup.h"
#include "device/device.h"
#include "kernel/program.h"
#include "pocketpc/programs.h"
#include "registry/key_tree.h"
#include "registry/registry.h"
#include "registry/registry_file.h"
#include "storage/filesystem.h"
#include "storage/shortcut.h"
#include "support/program_state.h"

namespace fuzz {

inline const std::vector<std::u16string> kAppKey = {u"SOFTWARE", u"Apps", u"Brimwell Velloran"};

// A program file with a plain icon (no glyph to draw), so that resolving it costs little.
inline constexpr char16_t kPlainProgram[] = u"\\Windows\\plain.exe";

// How much of an input is planted: enough values for every pane list and the hidden list, none
// so large that it only costs time.
inline constexpr size_t kMaxPlantedValues = 48;
inline constexpr size_t kMaxPlantedBytes = 1024;

// Two texts the same, or both missing.
inline bool SameText(const WCHAR* a, const WCHAR* b) {
  return (a == NULL) == (b == NULL) && (a == NULL || wcscmp(a, b) == 0);
}

class ProgramDevice {
 public:
  // The process's device, made at first use.
  static ProgramDevice& Get() {
    static ProgramDevice* made = new ProgramDevice();
    static const bool removed_at_exit = std::atexit([] { delete made; }) == 0;
    (void)removed_at_exit;
    return *made;
  }

  // The shared set-up of every input: the process's device, reset, with the values the input's
  // registry-file text names planted under Velloran's key.
  static ProgramDevice& ForInput(const uint8_t* data, size_t size) {
    ProgramDevice& device = Get();
    device.ResetForInput();
    device.PlantValues(std::string_view(reinterpret_cast<const char*>(data), size),
                       kMaxPlantedValues, kMaxPlantedBytes);
    return device;
  }

  device::Device& device() { return *device_; }

  void ResetForInput() {
    RemoveAppKey();
    ResetAppState();
    BuildNames();
    AppState.Instance = instance_;
    AppState.StartMenuPath = DefaultStartMenuPath;
  }

  void EndInput() { RemoveAppKey(); }

  // Velloran's key, created when missing.
  reg::Key& AppKey() {
    reg::Registry& registry = device_->registry();
    reg::Key* key = nullptr;
    DWORD disposition = 0;
    if (registry.CreateKey(*registry.tree().Root(HKEY_LOCAL_MACHINE), kAppKey, &key,
                           &disposition) != ERROR_SUCCESS)
      std::abort();
    return *key;
  }

  // Stores under Velloran's key the values that registry-file text holds, the first max_values
  // of them, none larger than max_bytes (a value that fits nowhere else is cut, as an oversized
  // one would only cost time). Returns how many were stored.
  int PlantValues(std::string_view text, size_t max_values, size_t max_bytes) {
    reg::KeyTree parsed;
    reg::ParseRegistryFile(text, parsed);
    reg::Key& app_key = AppKey();
    int planted = 0;
    std::function<void(const reg::Key&)> plant = [&](const reg::Key& key) {
      for (const reg::Value& value : key.values) {
        if (static_cast<size_t>(planted) >= max_values) return;
        std::vector<uint8_t> data = value.data;
        if (data.size() > max_bytes) data.resize(max_bytes);
        device_->registry().SetValue(app_key, value.name, value.type, std::move(data));
        planted++;
      }
      for (const auto& [folded, child] : key.children) plant(*child);
    };
    for (const std::unique_ptr<reg::Key>& root : parsed.roots()) plant(*root);
    return planted;
  }

 private:
  ProgramDevice() {
    std::string pattern = (ImageParent() / "velloran-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    folder_ = pattern;
    device::Options options;
    options.image = folder_;
    // The registry file is read at boot and never written: the inputs' changes, thousands a
    // second, stay in memory (the registry file target and the tests cover what is written).
    options.registry_write_through = false;
    device_ = std::make_unique<device::Device>(options);
    pocketpc::InstallPrograms(*device_);
    device_->Boot();
    WriteFiles();
    instance_ = AddVelloranModule(device_->kernel());
  }

  ~ProgramDevice() {
    device_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  void RemoveAppKey() {
    reg::KeyTree& tree = device_->registry().tree();
    if (reg::Key* key = tree.Find(*tree.Root(HKEY_LOCAL_MACHINE), kAppKey))
      if (device_->registry().DeleteKey(*key) != ERROR_SUCCESS) std::abort();
  }

  // Memory-backed when the host has such a folder: the shell reads the image's files.
  static std::filesystem::path ImageParent() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
  }

  void WriteFile(const char16_t* path, const std::string& bytes) {
    if (!device_->files().WriteFile(path, bytes)) std::abort();
  }

  // A Start menu of three shortcuts, one per folder that start-up scans, to the plain program:
  // the scans and the repair of moved items run over icons that resolve, cheaply. Beside it,
  // shortcuts that an item's stored path may name: one to a shortcut, one to itself and one to
  // a missing program.
  void WriteFiles() {
    kernel::ProgramDescription plain;
    plain.windows.push_back({u"Plain", u"Plain", true});
    plain.icon = kernel::IconSpec{0x808080, u""};
    WriteFile(kPlainProgram, kernel::FormatProgramDescription(plain));
    std::filesystem::path menu = device_->files().root() / "Windows" / "Start Menu";
    std::error_code ignored;
    std::filesystem::remove_all(menu, ignored);
    std::filesystem::create_directories(menu / "Programs" / "Games", ignored);
    std::u16string quoted = std::u16string(u"\"") + kPlainProgram + u"\"";
    for (const char16_t* path :
         {u"\\Windows\\Start Menu\\Calendar.lnk", u"\\Windows\\Start Menu\\Programs\\Notes.lnk",
          u"\\Windows\\Start Menu\\Programs\\Games\\Solitaire.lnk"})
      WriteFile(path, storage::FormatShortcut(quoted));
    WriteFile(u"\\Windows\\chain.lnk",
              storage::FormatShortcut(u"\\Windows\\Start Menu\\Calendar.lnk"));
    WriteFile(u"\\Windows\\loop.lnk", storage::FormatShortcut(u"\\Windows\\loop.lnk"));
    WriteFile(u"\\Windows\\gone.lnk", storage::FormatShortcut(u"\\Windows\\missing.exe"));
    device_->files().ForgetFolders();
  }

  std::filesystem::path folder_;
  std::unique_ptr<device::Device> device_;
  HINSTANCE instance_ = nullptr;
};

}  // namespace fuzz
