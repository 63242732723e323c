/*
 * Runs script commands against a device, mapping each command kind to a handler that acts through
 * the device's input, kernel, window manager, hardware or output writers. Each handler returns
 * nullopt on success or a sentence saying why the command could not be applied. ApplyCommand
 * dispatches one command and then settles the device, so the next command sees every program idle.
 * RunScript applies commands in order and turns the first failure into a ScriptError tagged with
 * that command's line.
 */
#include "pocketpc/script_runner.h"

#include "device/device.h"
#include "gdi/gdi.h"
#include "hardware/hardware.h"
#include "input/input.h"
#include "kernel/kernel.h"
#include "kernel/text.h"
#include "pocketpc/outputs.h"
#include "pocketpc/settle.h"
#include "shell/shell.h"
#include "wm/wm.h"

namespace pocketpc {

namespace {

using Outcome = std::optional<std::string>;  // why a command failed, or nullopt
using kernel::Utf8;

// Wraps UTF-8 text in single quotes so that names in failure messages stand out, e.g. u"Notes"
// becomes 'Notes'.
std::string Quoted(const std::u16string& text) {
  std::string quoted = "'";
  quoted += Utf8(text);
  quoted += '\'';
  return quoted;
}

// The first top-level window, top of the z-order first, whose title (or, for "class:NAME",
// class name) matches.
HWND FindTopLevel(device::Device& device, const std::u16string& target) {
  // A target starting with "class:" is matched against class names with the prefix cut off, so
  // "class:Dialog" compares against "Dialog"; any other target is compared against window titles.
  static constexpr std::u16string_view kClassPrefix = u"class:";
  bool by_class = target.starts_with(kClassPrefix);
  std::u16string_view name = by_class ? std::u16string_view(target).substr(kClassPrefix.size())
                                      : std::u16string_view(target);
  wm::WindowManager& wm = device.wm();
  for (HWND hwnd : wm.TopLevelWindows()) {
    const wm::Window* window = wm.Get(hwnd);
    // Handles the window manager does not resolve are skipped, and the match must be exact.
    if (window && (by_class ? window->class_name : window->title) == name) return hwnd;
  }
  return nullptr;
}

Outcome CheckOnScreen(device::Device& device, const Command& c) {
  int width = device.gdi().width();
  int height = device.gdi().height();
  // Only the upper bounds are checked: on a 240 x 320 screen, (239, 319) passes and (240, 10)
  // fails, because x must be below the width.
  if (c.x < width && c.y < height) return std::nullopt;
  return "point (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ") is off the " +
         std::to_string(width) + " x " + std::to_string(height) + " screen";
}

Outcome DoTap(device::Device& device, const Command& c) {
  if (Outcome off = CheckOnScreen(device, c)) return off;
  POINT point{c.x, c.y};
  // Tap and Hold share this handler; the command's kind alone picks which stylus action is sent.
  c.kind == CommandKind::Hold ? device.input().Hold(point) : device.input().Tap(point);
  return std::nullopt;
}

Outcome DoKey(device::Device& device, const Command& c) {
  // A nonzero virtual key is sent as a key press; otherwise the command's text is typed.
  c.vk ? device.input().Key(c.vk) : device.input().Text(c.text);
  return std::nullopt;
}

Outcome DoType(device::Device& device, const Command& c) {
  device.input().Text(c.text);
  return std::nullopt;
}

Outcome DoWait(device::Device& device, const Command& c) {
  // This is the only handler that moves device time forward, by exactly the command's
  // milliseconds.
  device.kernel().AdvanceTime(c.ms);
  return std::nullopt;
}

Outcome DoChoose(device::Device& device, const Command& c) {
  if (device.input().ChooseMenuItem(c.text)) return std::nullopt;
  return "no item " + Quoted(c.text) + " in an open popup menu";
}

// The Start menu opens in the shell's turn after the tap on its flag; an entry not in it
// leaves it dismissed, as it was before.
Outcome DoStart(device::Device& device, const Command& c) {
  // Refused while another popup is open, so the tap on the Start flag is never made with a menu
  // already showing.
  if (device.shell().open_popup()) return "a popup menu is open already";
  device.input().TapStartFlag();
  // Settling lets the shell handle the tap and open the menu before its state is checked.
  SettleDevice(device);
  if (!device.shell().start_menu().is_open()) return "the Start menu did not open";
  if (device.input().ChooseMenuItem(c.text)) return std::nullopt;
  // Closing the menu again puts the device back where it was before the command.
  device.input().DismissMenu();
  return "no entry " + Quoted(c.text) + " in the Start menu";
}

Outcome DoDismiss(device::Device& device, const Command&) {
  if (device.input().DismissMenu()) return std::nullopt;
  return "no popup menu is open";
}

// Ids other than the seven standard buttons are shown as their number.
std::string ButtonName(int id) {
  switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    case IDNO: return "No";
    default: return std::to_string(id);
  }
}

Outcome DoAnswer(device::Device& device, const Command& c) {
  if (device.input().AnswerMessageBox(c.answer)) return std::nullopt;
  return "no open message box with a " + ButtonName(c.answer) + " button";
}

Outcome DoTray(device::Device& device, const Command& c) {
  if (device.input().TapTray(c.text, c.hold)) return std::nullopt;
  return "no tray icon with the tip " + Quoted(c.text);
}

Outcome DoNotification(device::Device& device, const Command& c) {
  if (device.input().TapNotification(c.hold)) return std::nullopt;
  return "no notification icon in the title bar";
}

Outcome DoMenuBar(device::Device& device, const Command& c) {
  // A positive position selects the button by position; otherwise the command's text selects it by
  // label.
  if (c.position > 0) {
    if (device.input().TapMenuBar(c.position)) return std::nullopt;
    return "no menu-bar button #" + std::to_string(c.position);
  }
  if (device.input().TapMenuBar(c.text)) return std::nullopt;
  return "no menu-bar button " + Quoted(c.text);
}

std::string StartErrorText(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND: return "no such file";
    case ERROR_BAD_FORMAT: return "not a program";
    default: return "error " + std::to_string(error);
  }
}

Outcome DoLaunch(device::Device& device, const Command& c) {
  // StartProcess fills in the error only when it fails, which StartErrorText then turns into
  // words.
  DWORD error = 0;
  if (device.kernel().StartProcess(c.text, c.args, &error)) return std::nullopt;
  return "cannot start " + Quoted(c.text) + ": " + StartErrorText(error);
}

// A program's own close button asks its window to close with WM_CLOSE (0, 0).
Outcome DoClose(device::Device& device, const Command& c) {
  HWND window = FindTopLevel(device, c.text);
  if (!window) return "no window titled " + Quoted(c.text);
  device.wm().Post(window, WM_CLOSE, 0, 0);
  return std::nullopt;
}

Outcome DoPost(device::Device& device, const Command& c) {
  HWND window = FindTopLevel(device, c.text);
  if (!window) return "no top-level window " + Quoted(c.text);
  if (!device.wm().Post(window, c.message, c.wparam, c.lparam))
    return "the message could not be posted to " + Quoted(c.text);
  return std::nullopt;
}

Outcome DoBattery(device::Device& device, const Command& c) {
  hw::Hardware& hardware = device.hardware();
  hardware.SetBattery(c.percent, c.charging);
  // The battery report is rewritten only when AC power or flags were given. With percent 50,
  // charging false and on_ac true, it reports 50, the hardware's current battery flag and the AC
  // line online.
  if (c.on_ac || c.battery_flags)
    hardware.SetBatteryReport(static_cast<BYTE>(c.percent),
                              c.battery_flags.value_or(hardware.battery_flag()),
                              c.charging || c.on_ac ? AC_LINE_ONLINE : AC_LINE_OFFLINE);
  return std::nullopt;
}

Outcome DoButton(device::Device& device, const Command& c) {
  hw::Hardware& hardware = device.hardware();
  c.button == DeviceButton::Power ? hardware.PressPowerButton() : hardware.PressResetButton();
  return std::nullopt;
}

Outcome DoTitleBarOk(device::Device& device, const Command&) {
  if (device.input().TapTitleBarOk()) return std::nullopt;
  return "the foreground window has no ok button in the title bar";
}

Outcome DoDisplayEscape(device::Device& device, const Command& c) {
  device.hardware().set_display_power_escape(c.offered);
  return std::nullopt;
}

Outcome DoScreenshot(device::Device& device, const Command& c) {
  if (Outcome why = WriteScreenshot(device, c.file)) return "cannot write " + c.file + ": " + *why;
  return std::nullopt;
}

Outcome DoState(device::Device& device, const Command& c, const StateRegistryKeys& keys) {
  if (Outcome why = WriteState(device, c.file, keys)) return "cannot write " + c.file + ": " + *why;
  return std::nullopt;
}

// Hold goes to the same handler as Tap, and only State needs the registry keys.
Outcome Dispatch(device::Device& device, const Command& c, const StateRegistryKeys& keys) {
  switch (c.kind) {
    case CommandKind::Tap: return DoTap(device, c);
    case CommandKind::Hold: return DoTap(device, c);
    case CommandKind::Key: return DoKey(device, c);
    case CommandKind::Type: return DoType(device, c);
    case CommandKind::Wait: return DoWait(device, c);
    case CommandKind::Choose: return DoChoose(device, c);
    case CommandKind::Dismiss: return DoDismiss(device, c);
    case CommandKind::Answer: return DoAnswer(device, c);
    case CommandKind::Tray: return DoTray(device, c);
    case CommandKind::Notification: return DoNotification(device, c);
    case CommandKind::MenuBar: return DoMenuBar(device, c);
    case CommandKind::Launch: return DoLaunch(device, c);
    case CommandKind::Close: return DoClose(device, c);
    case CommandKind::Post: return DoPost(device, c);
    case CommandKind::Battery: return DoBattery(device, c);
    case CommandKind::Button: return DoButton(device, c);
    case CommandKind::TitleBarOk: return DoTitleBarOk(device, c);
    case CommandKind::DisplayEscape: return DoDisplayEscape(device, c);
    case CommandKind::Start: return DoStart(device, c);
    case CommandKind::Screenshot: return DoScreenshot(device, c);
    case CommandKind::State: return DoState(device, c, keys);
  }
  // Reached only when the kind holds a value that none of the cases name.
  return "unknown command";
}

}  // namespace

std::optional<std::string> ApplyCommand(device::Device& device, const Command& command,
                                        const StateRegistryKeys& state_registry) {
  Outcome outcome = Dispatch(device, command, state_registry);
  // The device settles even after a failed command, so whatever the command did start still runs
  // until its programs wait for input again.
  SettleDevice(device);
  return outcome;
}

std::optional<ScriptError> RunScript(device::Device& device, const std::vector<Command>& commands,
                                     const StateRegistryKeys& state_registry) {
  // Commands after the first failure are never applied; the returned error carries the failing
  // command's line and its reason.
  for (const Command& command : commands) {
    if (Outcome failure = ApplyCommand(device, command, state_registry))
      return ScriptError{command.line, *failure};
  }
  return std::nullopt;
}

}  // namespace pocketpc
