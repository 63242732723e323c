// Velloran on a fresh simulated device: started as the device starts it, ended through its own
// close path, with what it stored in the registry and what the shell shows read back. Also the
// set-up for calling the program's functions directly on the test thread.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/startup.h"
#include "device/device.h"
#include "gdi/gdi.h"
#include "hardware/hardware.h"
#include "input/input.h"
#include "kernel/kernel.h"
#include "kernel/program.h"
#include "kernel/text.h"
#include "pocketpc/programs.h"
#include "registry/registry.h"
#include "shell/shell.h"
#include "storage/filesystem.h"
#include "storage/shortcut.h"
#include "support/device_fixture.h"
#include "support/program_state.h"
#include "wm/wm.h"

namespace program_test {

inline const std::vector<std::u16string> kAppKey = {u"SOFTWARE", u"Apps", u"Brimwell Velloran"};

// A stored value: its type and bytes.
struct Stored {
  DWORD type = REG_NONE;
  std::vector<uint8_t> data;
  bool operator==(const Stored&) const = default;
};

inline void PrintTo(const Stored& value, std::ostream* out) {
  *out << "type " << value.type << ", bytes";
  for (uint8_t b : value.data) *out << ' ' << static_cast<int>(b);
}

using reg::TextBytes;
using reg::TextOf;

inline std::vector<uint8_t> DwordBytes(uint32_t value) {
  return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
          static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
}

// The "Settings" record written out field by field at its stored offsets, so that tests state
// the stored layout on their own rather than through the program's structure.
struct SettingsRecord {
  uint32_t flags = 0x7C;
  uint32_t refresh_seconds = 3;
  uint32_t current_pane = 0;
  uint32_t pane_count = 2;
  std::array<int16_t, 6> pane_lines{4, 2, 3, 3, 3, 3};
  std::array<std::u16string, 6> titles{u"Applications", u"Games"};

  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> bytes(340, 0);
    auto put32 = [&](size_t at, uint32_t v) {
      for (int i = 0; i < 4; i++) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put32(0, flags);
    put32(4, refresh_seconds);
    put32(8, current_pane);
    put32(12, pane_count);
    for (size_t i = 0; i < 6; i++) {
      bytes[16 + 2 * i] = static_cast<uint8_t>(pane_lines[i] & 0xFF);
      bytes[17 + 2 * i] = static_cast<uint8_t>((pane_lines[i] >> 8) & 0xFF);
      for (size_t c = 0; c < titles[i].size() && c < 25; c++) {
        bytes[28 + 52 * i + 2 * c] = static_cast<uint8_t>(titles[i][c] & 0xFF);
        bytes[29 + 52 * i + 2 * c] = static_cast<uint8_t>(titles[i][c] >> 8);
      }
    }
    return bytes;
  }
};

// A simulated program file: its windows (title, class, visible) and an icon.
inline std::string ProgramFile(const std::vector<kernel::WindowSpec>& windows) {
  kernel::ProgramDescription description;
  description.windows = windows;
  description.icon = kernel::IconSpec{0x3080C0, u"X"};
  return kernel::FormatProgramDescription(description);
}

// A device with helpers for Velloran's registry key: what is stored there, read back
// directly, and values planted before the program reads them.
class AppKeyTest : public DeviceTest {
 protected:
  reg::Key* AppKey() {
    reg::KeyTree& tree = device().registry().tree();
    return tree.Find(*tree.Root(HKEY_LOCAL_MACHINE), kAppKey);
  }
  std::map<std::u16string, Stored> StoredValues() {
    std::map<std::u16string, Stored> values;
    if (reg::Key* key = AppKey())
      for (const reg::Value& value : key->values) values[value.name] = {value.type, value.data};
    return values;
  }
  std::optional<Stored> StoredValue(std::u16string_view name) {
    reg::Key* key = AppKey();
    const reg::Value* value = key ? key->FindValue(name) : nullptr;
    if (!value) return std::nullopt;
    return Stored{value->type, value->data};
  }
  // A REG_SZ value's text up to its terminator, or nullopt when there is no such value.
  std::optional<std::u16string> StoredText(std::u16string_view name) {
    std::optional<Stored> value = StoredValue(name);
    if (!value) return std::nullopt;
    return TextOf(value->data);
  }
  void Plant(const std::u16string& name, DWORD type, std::vector<uint8_t> data) {
    reg::Registry& registry = device().registry();
    reg::Key* key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(
        registry.CreateKey(*registry.tree().Root(HKEY_LOCAL_MACHINE), kAppKey, &key, &disposition),
        ERROR_SUCCESS);
    ASSERT_EQ(registry.SetValue(*key, name, type, std::move(data)), ERROR_SUCCESS);
  }
  void PlantText(const std::u16string& name, std::u16string_view text) {
    Plant(name, REG_SZ, TextBytes(text));
  }
  void PlantSettings(const SettingsRecord& record) {
    Plant(u"Settings", REG_BINARY, record.Bytes());
  }
};

// Velloran's process and the device around it, for tests on a booted device.
class ProgramTest : public AppKeyTest {
 protected:
  void SetUp() override {
    AppKeyTest::SetUp();
    pocketpc::InstallPrograms(device());
    Boot();
  }

  // A new device booted on this one's image, with the programs installed as at SetUp.
  void BootNewDevice() {
    ReplaceDevice();
    pocketpc::InstallPrograms(device());
    Boot();
  }

  // --- Velloran's process -------------------------------------------------------------------
  DWORD StartVelloran() {
    DWORD error = 0;
    DWORD pid = kernel().StartProcess(pocketpc::kVelloranPath, u"", &error);
    EXPECT_NE(pid, 0u) << "start error " << error;
    kernel().Settle();
    return pid;
  }
  bool Running(DWORD pid) {
    kernel::Process* process = kernel().FindProcess(pid);
    return process && process->state != kernel::ProcessState::Exited;
  }
  int ExitCode(DWORD pid) {
    kernel::Process* process = kernel().FindProcess(pid);
    return process ? process->exit_code : -1;
  }
  HWND MainWindow() { return WindowWith(u"Velloran", u"Brimwell Velloran"); }
  // Velloran's launcher: its dialog window below the list.
  HWND LauncherWindow() {
    const wm::Window* main = device().wm().Get(MainWindow());
    if (!main) return nullptr;
    for (HWND window : device().wm().WindowsOf(main->pid))
      if (device().wm().Get(window)->class_name == u"Dialog") return window;
    return nullptr;
  }
  // What a close request of the given kind does: lParam 1 is Velloran's own Exit.
  void PostClose(LPARAM lparam) {
    HWND main = MainWindow();
    ASSERT_NE(main, nullptr);
    device().wm().Post(main, WM_CLOSE, 0, lparam);
    kernel().Settle();
  }
  void Wait(uint64_t ms) {
    kernel().AdvanceTime(ms);
    kernel().Settle();
  }

  // --- Windows and programs -----------------------------------------------------------------
  // The first top-level window with this title (and class, when given), or null.
  HWND WindowWith(std::u16string_view title, std::u16string_view class_name = u"") {
    for (HWND hwnd : device().wm().TopLevelWindows()) {
      const wm::Window* window = device().wm().Get(hwnd);
      if (window && window->title == title &&
          (class_name.empty() || window->class_name == class_name))
        return hwnd;
    }
    return nullptr;
  }
  size_t WindowsOf(DWORD pid) { return device().wm().WindowsOf(pid).size(); }
  DWORD Launch(const std::u16string& path) {
    DWORD error = 0;
    DWORD pid = kernel().StartProcess(path, u"", &error);
    EXPECT_NE(pid, 0u) << kernel::Utf8(path) << ": start error " << error;
    kernel().Settle();
    return pid;
  }
  void WriteProgram(const std::u16string& path, const std::vector<kernel::WindowSpec>& windows) {
    ASSERT_TRUE(device().files().WriteFile(path, ProgramFile(windows)));
  }
  void WriteShortcut(const std::u16string& path, const std::u16string& target) {
    ASSERT_TRUE(device().files().WriteFile(path, storage::FormatShortcut(target)));
  }

  // --- The shell ----------------------------------------------------------------------------
  const shell::TrayIcon* TrayIcon(UINT id) {
    for (const shell::TrayIcon& icon : device().shell().tray().icons())
      if (icon.id == id) return &icon;
    return nullptr;
  }
  // The icons of running programs (ids 5001..5200), in the order they were added.
  std::vector<shell::TrayIcon> TaskTrayIcons() {
    std::vector<shell::TrayIcon> icons;
    for (const shell::TrayIcon& icon : device().shell().tray().icons())
      if (icon.id >= 5001 && icon.id <= 5200) icons.push_back(icon);
    return icons;
  }
  std::vector<std::u16string> TaskTrayTips() {
    std::vector<std::u16string> tips;
    for (const shell::TrayIcon& icon : TaskTrayIcons()) tips.push_back(icon.tip);
    return tips;
  }
  // The texts of the popup menus shown since boot, oldest first; a separator reads "-".
  std::vector<std::vector<std::u16string>> PopupMenus() {
    std::vector<std::vector<std::u16string>> menus;
    for (const auto& popup : device().shell().DumpPopupMenus()) {
      std::vector<std::u16string> texts;
      for (const auto& item : popup["items"])
        texts.push_back(item["separator"] ? u"-" : kernel::Utf16(item["text"].get<std::string>()));
      menus.push_back(texts);
    }
    return menus;
  }
  bool Choose(const std::u16string& text) {
    bool chosen = device().input().ChooseMenuItem(text);
    kernel().Settle();
    return chosen;
  }
  void TrayPress(const std::u16string& tip, bool hold) {
    ASSERT_TRUE(device().input().TapTray(tip, hold)) << kernel::Utf8(tip);
    kernel().Settle();
  }

  // --- The screen and the stylus ------------------------------------------------------------
  // A screen pixel as 0xRRGGBB.
  uint32_t Pixel(int x, int y) {
    const gdi::Gdi& gdi = device().gdi();
    return gdi.pixels()[y * gdi.stride() + x] & 0xFFFFFF;
  }
  void Press(POINT screen, bool hold) {
    if (hold)
      device().input().Hold(screen);
    else
      device().input().Tap(screen);
    kernel().Settle();
  }
  // The drawing record of one window since the record was last cleared.
  std::vector<gdi::DrawOp> DrawOpsOf(HWND window) {
    std::vector<gdi::DrawOp> ops;
    for (const gdi::DrawOp& op : device().gdi().draw_ops())
      if (op.window == window) ops.push_back(op);
    return ops;
  }

  bool HasNotification(DWORD id) {
    for (const shell::Notification& n : device().shell().notifications().all())
      if (n.id == id) return true;
    return false;
  }
};

// For calling the program's functions directly: the test thread's AppState as at a process
// start, with the program's names and a module that holds Velloran's resources.
class ProgramUnitTest : public AppKeyTest {
 protected:
  void SetUp() override {
    AppKeyTest::SetUp();
    Boot();
    PrepareProgramState(kernel());
  }
  void TearDown() override {
    // The handles AppState holds belong to this test's device.
    ResetAppState();
    AppKeyTest::TearDown();
  }
};

// The titles of a list's items, in order.
inline std::vector<std::u16string> TitlesOf(const ItemList* list) {
  std::vector<std::u16string> titles;
  for (UINT i = 0; i < ItemCount(list); i++) titles.push_back(ItemAt(list, i)->Title);
  return titles;
}

}  // namespace program_test
