/*
 * Builds the state dump as one JSON object, each part read from the subsystem that owns it at the
 * moment its line runs. Most parts are plain lists of what the kernel, window manager, input and
 * shell hold; the registry is the only part whose extent is chosen here, by the registry's size
 * against kWholeRegistryDumpBytes.
 */
#include "device/state_dump.h"

#include "device/device.h"
#include "device/dialog_dump.h"
#include "device/resource_dump.h"
#include "hardware/hardware.h"
#include "image/default_image.h"
#include "input/input.h"
#include "kernel/kernel.h"
#include "programs/program_window.h"
#include "registry/registry.h"
#include "registry/registry_file.h"
#include "kernel/text.h"
#include "shell/shell.h"
#include "wm/wm.h"

namespace device {

using kernel::Utf8;
using nlohmann::json;

json DumpProcesses(Device& device) {
  json out = json::array();
  for (kernel::Process* p : device.kernel().RunningProcesses())
    out.push_back(
        {{"pid", p->pid}, {"path", Utf8(p->path)}, {"command_line", Utf8(p->command_line)}});
  return out;
}

// Read from the kernel's start history, not from its running processes; each record keeps its
// path, command line and boot flag.
json DumpStarted(Device& device) {
  json out = json::array();
  for (const kernel::StartRecord& r : device.kernel().start_history())
    out.push_back(
        {{"path", Utf8(r.path)}, {"command_line", Utf8(r.command_line)}, {"boot", r.boot}});
  return out;
}

json DumpCursorChanges(Device& device) {
  json out = json::array();
  for (const input::Input::CursorChange& change : device.input().cursor_changes())
    out.push_back({{"time_ms", change.time_ms}, {"cursor", change.cursor}});
  return out;
}

// Top-level windows in the order the window manager lists them; a handle that no longer resolves
// is skipped rather than dumped empty.
json DumpWindows(Device& device) {
  wm::WindowManager& wm = device.wm();
  json out = json::array();
  for (HWND hwnd : wm.TopLevelWindows()) {
    wm::Window* w = wm.Get(hwnd);
    if (!w) continue;
    out.push_back({{"title", Utf8(w->title)},
                   {"class", Utf8(w->class_name)},
                   {"pid", w->pid},
                   {"visible", w->visible()},
                   {"minimized", w->minimized},
                   {"foreground", wm.foreground() == hwnd},
                   {"active", wm.active() == hwnd},
                   {"rect", {w->rect.left, w->rect.top, w->rect.right, w->rect.bottom}}});
    // What a program of the image shows below its title (the help viewer's topic, say).
    if (std::optional<std::u16string> body = programs::ShownBody(hwnd); body && !body->empty())
      out.back()["shows"] = Utf8(*body);
  }
  return out;
}

// Parses the built-in registry afresh on each call, built for this device's screen size, and walks
// it depth first; a key with only sub-keys and no values of its own is not listed.
std::vector<std::u16string> DeviceRegistryKeys(const Device& device) {
  reg::KeyTree built_in;
  reg::ParseRegistryFile(
      image::BuildDefaultImage(device.options().screen_width, device.options().screen_height)
          .registry,
      built_in);
  std::vector<std::u16string> paths;
  // The lambda takes itself as a parameter so it can recurse, since a lambda cannot name itself.
  auto collect = [&paths](const reg::Key& key, auto& self) -> void {
    if (!key.values.empty()) paths.push_back(key.Path());
    for (const auto& [name, child] : key.children) self(*child, self);
  };
  for (const auto& root : built_in.roots()) collect(*root, collect);
  return paths;
}

json DumpRegistry(Device& device, const std::vector<std::u16string>& registry_keys) {
  reg::Registry& registry = device.registry();
  // Example: a registry holding 900 KB is below 1 << 20 (1,048,576 bytes) and is dumped whole, and
  // registry_keys is then not used; one holding 2 MB is dumped only in the built-in keys and the
  // caller's.
  if (registry.HoldsLessThan(kWholeRegistryDumpBytes)) return registry.Dump();
  std::vector<std::u16string> paths = DeviceRegistryKeys(device);
  // The caller's keys follow the device's own; both lists go to DumpKeys as they are.
  paths.insert(paths.end(), registry_keys.begin(), registry_keys.end());
  return registry.DumpKeys(paths);
}

// registry_keys defaults to empty, so a plain call dumps a large registry only in the device's own
// keys; input_panel is written as the string up or down, not as a bool.
json StateDump(Device& device, const std::vector<std::u16string>& registry_keys) {
  json state;
  state["time_ms"] = device.kernel().now();
  state["screen"] = device.hardware().DumpScreen();
  state["leds"] = device.hardware().DumpLeds();
  state["cursor"] = device.input().CursorName();
  state["cursor_changes"] = DumpCursorChanges(device);
  state["processes"] = DumpProcesses(device);
  state["boots"] = device.kernel().boots();
  state["started"] = DumpStarted(device);
  state["windows"] = DumpWindows(device);
  state["dialogs"] = DumpDialogs(device);
  state["tray"] = device.shell().DumpTray();
  state["notifications"] = device.shell().DumpNotifications();
  state["menubar"] = device.shell().DumpMenuBar();
  state["message_boxes"] = device.shell().DumpMessageBoxes();
  state["popup_menus"] = device.shell().DumpPopupMenus();
  state["input_panel"] = device.shell().input_panel_shown() ? "up" : "down";
  state["registry"] = DumpRegistry(device, registry_keys);
  state["resources"] = DumpResources(device);
  return state;
}

}  // namespace device
